/*
 * Keeps one program-wide list of palette entries keyed by class name, which registration and
 * lookup both scan from the front.
 */
#include "controls/ComponentPalette.h"

#include <algorithm>
#include <utility>

namespace {

// Built on the first call, so a registration made during another file's static initialization
// already finds the list.
std::vector<PaletteEntry>& Palette()
{
    static std::vector<PaletteEntry> entries;
    return entries;
}

} // namespace

void RegisterComponent(PaletteEntry entry)
{
    std::vector<PaletteEntry>& entries = Palette();
    const auto same = std::find_if(entries.begin(), entries.end(),
                                   [&](const PaletteEntry& e) { return e.ClassName == entry.ClassName; });
    if (same != entries.end()) {
        *same = std::move(entry);
    } else {
        entries.push_back(std::move(entry));
    }
}

const std::vector<PaletteEntry>& RegisteredComponents() { return Palette(); }

// The pointer leads into the vector itself, so it must not be held across a RegisterComponent call
// that adds an entry and may move the storage.
const PaletteEntry* FindComponent(const QString& className)
{
    const std::vector<PaletteEntry>& entries = Palette();
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const PaletteEntry& e) { return e.ClassName == className; });
    return found != entries.end() ? &*found : nullptr;
}
