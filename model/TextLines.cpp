/*
 * Cuts a text into views of its lines without copying, so the characters behind `text` must
 * outlive the result.
 */
#include "model/TextLines.h"

std::vector<std::string_view> TextLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            lines.push_back(text);
            break;
        }
        lines.push_back(text.substr(0, end));
        // In "a\r\nb" both end characters go at once; removing only the CR would add an empty
        // line.
        const bool crLf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        text.remove_prefix(end + (crLf ? 2 : 1));
    }
    return lines;
}
