// The framework's controls for the desktop's assistive technology: each form's drawing area
// carries an ATK accessible whose children are the form's controls, each an ATK object built
// from the control's own description (role, name, description, states, extents, actions),
// created when a reader first asks and kept up to date from the framework's change reports.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <memory>

#include "host/display/DisplayClient.h"

namespace host::gtk {

struct TAccessibleNode;

// What the accessibles need from the display: the attached application to ask (null when
// none is), and running its code the way input runs it (exceptions kept out of GTK's C
// frames).
class TAccessibleHost {
 public:
  virtual IDisplayClient* Client() const = 0;
  virtual void RunGuarded(const std::function<void(IDisplayClient&)>& work) = 0;

 protected:
  ~TAccessibleHost() = default;
};

// A drawing area whose accessible lists the controls of the form it is attached to.
GtkWidget* NewFormArea();
// The accessible type of such an area, for another widget that shows a form
// (TGtkDisplay::ShowAccessibles).
GType FormAccessibleType();

class TAccessibleBridge {
 public:
  explicit TAccessibleBridge(TAccessibleHost& host);
  // Every accessible still held by a reader turns defunct.
  ~TAccessibleBridge();
  TAccessibleBridge(const TAccessibleBridge&) = delete;
  TAccessibleBridge& operator=(const TAccessibleBridge&) = delete;

  // area (from NewFormArea) shows window; its accessible follows the window's client area
  // until the area goes, or until it is attached to another window (a handed-over one).
  void AttachWindow(GtkWidget* area, TWindowHandle window);
  // The framework's report of a change: readers are told what they have seen change.
  void Changed(TAccessibleId id, TAccessibleChange change);

  // For the accessibles themselves.
  TAccessibleHost& Host() { return Host_; }
  // The accessible of a control (created on first use), or of a window's drawing area; null
  // for a window that is not shown here. Borrowed: the bridge or the area holds it.
  AtkObject* AccessibleOf(TAccessibleId id);
  // The drawing area showing window, or null.
  GtkWidget* AreaOf(TWindowHandle window) const;
  // Brings node's child list up to date with the control's, telling readers of the change.
  void SyncChildren(TAccessibleNode& node);
  // Tells readers what changed in node's role, name, description, states and parent.
  void SyncDescription(TAccessibleNode& node);

 private:
  struct TEntry;
  void Forget(TAccessibleId id);
  void DetachForm(GtkWidget* area);
  static void OnAreaDestroyed(GtkWidget* area, gpointer self);
  void SyncSubtree(TAccessibleNode& node);

  TAccessibleHost& Host_;
  struct TState;
  std::unique_ptr<TState> State_;
};

}  // namespace host::gtk
