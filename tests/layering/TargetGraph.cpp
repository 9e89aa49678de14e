/*
 * Parses the tab-separated target graph into Target records in one pass over the lines. A target
 * line opens a record, and the source and link lines after it fill the record opened last, so line
 * order carries meaning. A line that fits no kind, or that comes before the first target, stops
 * the read with an exception naming file and line number.
 */
#include "TargetGraph.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace layering {

namespace {

// An empty line gives no fields, and a trailing tab adds none: "link\t" yields one field and is
// refused by the count check below.
std::vector<std::string> fieldsOf(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    std::string field;
    while (std::getline(in, field, '\t'))
        fields.push_back(field);
    return fields;
}

}  // namespace

bool Target::isLinkable() const
{
    return type == "STATIC_LIBRARY" || type == "SHARED_LIBRARY" || type == "INTERFACE_LIBRARY" ||
           type == "OBJECT_LIBRARY";
}

std::vector<Target> readTargetGraph(const std::filesystem::path& file)
{
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error("cannot read " + file.string() + "; configure the build first");
    std::vector<Target> targets;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::vector<std::string> fields = fieldsOf(line);
        // Tested before back() is used, which needs a non-empty vector.
        const bool belongsToATarget = !targets.empty() && fields.size() == 2;
        if (fields.size() == 4 && fields[0] == "target")
            targets.push_back({fields[1], fields[2], fields[3], {}, {}});
        else if (belongsToATarget && fields[0] == "source")
            targets.back().sources.emplace_back(fields[1]);
        else if (belongsToATarget && fields[0] == "link")
            targets.back().links.push_back(fields[1]);
        else if (!line.empty())
            throw std::runtime_error(file.string() + ":" + std::to_string(number) + ": not a target graph line");
    }
    return targets;
}

}  // namespace layering
