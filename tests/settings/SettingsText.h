#pragma once
// Builds settings file texts for tests line by line, so each test shows exactly the lines it is about.

#include <initializer_list>
#include <string>
#include <string_view>

inline std::string settingsText(std::initializer_list<std::string_view> lines, std::string_view lineEnd = "\r\n")
{
    std::string text;
    for (std::string_view line : lines) {
        text += line;
        text += lineEnd;
    }
    return text;
}

inline std::string withLfOnly(std::string_view crLfText)
{
    std::string text;
    for (char c : crLfText) {
        if (c != '\r')
            text += c;
    }
    return text;
}
