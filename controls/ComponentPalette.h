// The program's own list of reusable widgets, grouped by palette page, that a
// form designer (the Qt Designer plugin) offers for placing on a form.
#pragma once

#include <QString>

#include <functional>
#include <vector>

class QWidget;

struct PaletteEntry {
    QString ClassName;
    QString Page;
    QString IncludeFile;
    std::function<QWidget*(QWidget* parent)> Create;
};

// Adds the entry, or replaces the one with the same class name, so that
// registering a widget twice keeps one entry.
void RegisterComponent(PaletteEntry entry);
const std::vector<PaletteEntry>& RegisteredComponents();
// The entry for the class name, or nullptr.
const PaletteEntry* FindComponent(const QString& className);
