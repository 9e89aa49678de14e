#pragma once
// The input side of a settings file. It keeps the reading rules of the files in the field:
// - a line ends at LF, and a CR right before the LF is not part of it, so CR LF and LF-only files read
//   alike;
// - a line holds at most 254 characters; a longer one fails the reader;
// - numbers skip blanks and line ends first and must fit in 32 bits unsigned;
// - reading past the end fails the reader.
// Once failed, every read yields nothing and returns false, which ends every loop of the block readers.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>

class SettingsReader {
public:
    static constexpr std::size_t maxLineLength = 254;

    // The stream should be opened in binary mode: line ends are handled here.
    explicit SettingsReader(std::istream& input);

    // Reads the next line into `line`. Returns false, with `line` empty, when the reader has failed or
    // fails now (end of file, line too long).
    bool readLine(std::string& line);

    // Reads an unsigned decimal number after blanks and line ends; a sign is accepted as stream
    // extraction accepts it ("-1" is 4294967295). The rest of the number's line stays unread.
    // Returns false and fails the reader when there is no number or it does not fit; `value` is then
    // left alone.
    bool readUnsigned(std::uint32_t& value);

    // Reads a number that must be 0 or 1. Anything else fails the reader and leaves `value` alone.
    bool readFlag(bool& value);

    bool failed() const { return failed_; }

private:
    bool fail();

    std::istream& input_;
    bool failed_ = false;
};
