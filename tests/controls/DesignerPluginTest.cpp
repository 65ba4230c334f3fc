// The Qt Designer plugin loads and offers the counter control on "Samples".
#include <QPluginLoader>
#include <QWidget>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <gtest/gtest.h>

TEST(DesignerPlugin, OffersTheCounterOnTheSamplesPage)
{
    QPluginLoader loader(QStringLiteral(TILMERA_DESIGNER_PLUGIN_FILE));
    auto* plugin = qobject_cast<QDesignerCustomWidgetInterface*>(loader.instance());
    ASSERT_NE(plugin, nullptr) << loader.errorString().toStdString();
    EXPECT_EQ(plugin->name(), QStringLiteral("TDigitBox"));
    EXPECT_EQ(plugin->group(), QStringLiteral("Samples"));
    EXPECT_EQ(plugin->includeFile(), QStringLiteral("controls/Digitbox.h"));
    EXPECT_FALSE(plugin->isContainer());

    QWidget parent;
    QWidget* made = plugin->createWidget(&parent);
    ASSERT_NE(made, nullptr);
    // The plugin carries its own copy of the class, so compare by name.
    EXPECT_STREQ(made->metaObject()->className(), "TDigitBox");
    EXPECT_EQ(made->parent(), &parent);
    EXPECT_EQ(made->size(), QSize(41, 25));
}
