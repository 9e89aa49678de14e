#pragma once
// The kinds of stand-in application the desktop can start, by the name a desktop script uses
// ("start gsview no-document"), each with the variants it knows besides the ordinary one.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop/apps/StandInApp.h"

namespace desktop {

class StandInCatalog {
public:
    // Builds the stand-in for a variant the kind knows ("" is the ordinary one).
    using Factory = std::function<std::unique_ptr<StandInApp>(const std::string& variant, Trace& trace)>;

    struct Kind {
        std::string name;
        std::vector<std::string> variants;  // besides the ordinary one
        Factory create;
    };

    // A later kind of the same name replaces the earlier one.
    void add(Kind kind);
    bool knows(const std::string& name, const std::string& variant = "") const;
    // Null for an unknown name or variant.
    std::unique_ptr<StandInApp> create(const std::string& name, const std::string& variant, Trace& trace) const;
    // The kinds' names in the order they were added.
    std::vector<std::string> names() const;
    // The variants of a kind besides the ordinary one; empty for an unknown name.
    std::vector<std::string> variants(const std::string& name) const;

private:
    const Kind* find(const std::string& name) const;

    std::vector<Kind> kinds;
};

}
