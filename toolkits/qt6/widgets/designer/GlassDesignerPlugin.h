// The glass widgets in Designer's widget box, under "Glass controls".
#pragma once

#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <memory>
#include <vector>

namespace GlassQt::designer {

// One widget class as Designer offers it.
class TWidgetEntry : public QObject, public QDesignerCustomWidgetInterface {
  Q_OBJECT
  Q_INTERFACES(QDesignerCustomWidgetInterface)

 public:
  enum class Kind { Button, Panel, FormView };
  TWidgetEntry(Kind kind, QObject* parent);

  QString name() const override;
  QString group() const override { return QStringLiteral("Glass controls"); }
  QString toolTip() const override;
  QString whatsThis() const override { return toolTip(); }
  QString includeFile() const override { return QStringLiteral("GlassQt.h"); }
  // A small drawing of the widget for the widget box.
  QIcon icon() const override;
  bool isContainer() const override { return Kind_ == Kind::Panel; }
  QWidget* createWidget(QWidget* parent) override;
  QString domXml() const override;

 private:
  Kind Kind_;
};

class TGlassWidgets : public QObject, public QDesignerCustomWidgetCollectionInterface {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
  Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)

 public:
  explicit TGlassWidgets(QObject* parent = nullptr);
  QList<QDesignerCustomWidgetInterface*> customWidgets() const override { return Widgets_; }

 private:
  QList<QDesignerCustomWidgetInterface*> Widgets_;  // children of this object
};

}  // namespace GlassQt::designer
