// The Qt Designer plugin that offers the counter control, as recorded in the
// program's component palette, on the widget box page "Samples".
#pragma once

#include "controls/ComponentPalette.h"

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

class DigitBoxPlugin : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetInterface")
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    explicit DigitBoxPlugin(QObject* parent = nullptr);

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override;
    QWidget* createWidget(QWidget* parent) override;
    bool isInitialized() const override;
    void initialize(QDesignerFormEditorInterface* core) override;

private:
    PaletteEntry Entry;
    bool Initialized = false;
};
