/*
 * Presents one palette entry to Qt Designer: the constructor copies the entry, and the overrides
 * answer from that copy or with fixed values.
 */
#include "controls/designer/DigitBoxPlugin.h"

#include "controls/Digitbox.h"

#include <QIcon>

DigitBoxPlugin::DigitBoxPlugin(QObject* parent)
    : QObject(parent)
{
    Register();
    // The lookup result is dereferenced untested, so the name must be findable by now;
    // registration therefore comes first.
    Entry = *FindComponent(QStringLiteral("TDigitBox"));
}

QString DigitBoxPlugin::name() const { return Entry.ClassName; }

QString DigitBoxPlugin::group() const { return Entry.Page; }

QString DigitBoxPlugin::toolTip() const { return Entry.ClassName; }

QString DigitBoxPlugin::whatsThis() const { return {}; }

QString DigitBoxPlugin::includeFile() const { return Entry.IncludeFile; }

QIcon DigitBoxPlugin::icon() const { return {}; }

bool DigitBoxPlugin::isContainer() const { return false; }

QWidget* DigitBoxPlugin::createWidget(QWidget* parent) { return Entry.Create(parent); }

bool DigitBoxPlugin::isInitialized() const { return Initialized; }

void DigitBoxPlugin::initialize(QDesignerFormEditorInterface* /*core*/) { Initialized = true; }
