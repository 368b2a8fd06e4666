// The Designer plugin as Designer loads it: every glass widget in its box, with an icon and
// a widget that its entry makes.
#include <QDir>
#include <QPluginLoader>

#include <gtest/gtest.h>

#include <memory>

#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>

#include "GlassQt.h"


namespace GlassQt::testing {
namespace {

TEST(DesignerPlugin, OffersEachWidgetWithAnIconAndMakesIt) {
  const QStringList files = QDir(GLASS_DESIGNER_PLUGIN_DIR).entryList({"*.so"}, QDir::Files);
  ASSERT_EQ(files.size(), 1) << "one plugin in " GLASS_DESIGNER_PLUGIN_DIR;
  QPluginLoader loader(QDir(GLASS_DESIGNER_PLUGIN_DIR).filePath(files.front()));
  auto* collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(loader.instance());
  ASSERT_NE(collection, nullptr) << loader.errorString().toStdString();
  QStringList names;
  QWidget parent;
  for (QDesignerCustomWidgetInterface* entry : collection->customWidgets()) {
    names << entry->name();
    SCOPED_TRACE(entry->name().toStdString());
    EXPECT_FALSE(entry->icon().isNull());
    EXPECT_FALSE(entry->icon().pixmap(32, 32).toImage().isNull());
    QWidget* made = entry->createWidget(&parent);  // owned by the parent
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(QString(made->metaObject()->className()), entry->name());
    EXPECT_TRUE(entry->domXml().contains(entry->name()));
  }
  EXPECT_EQ(names, QStringList({"GlassQt::GlassButton", "GlassQt::VistaPanel", "GlassQt::FormView"}));
}

}  // namespace
}  // namespace GlassQt::testing
