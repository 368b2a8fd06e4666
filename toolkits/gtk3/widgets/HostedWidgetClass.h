// The GtkWidget vfuncs of a widget that shows a form through a TWidgetHost: realising,
// mapping, allocation, drawing, pointer, keys and focus go to the host (the GTK display's
// widget window); GTK's own handling follows where the host leaves an event. Host(widget) finds the widget's host; Parent is the
// class's parent class pointer (G_DEFINE_TYPE's <type>_parent_class).
#pragma once

#include <gtk/gtk.h>

#include "toolkits/gtk3/widgets/WidgetHost.h"

namespace glass::gtk {

// Host and Parent are template arguments, so each widget type gets its own set of plain static
// functions and no state is kept here. Parent is the address of the class pointer and is read at
// each call, because GObject fills that pointer in only when the class is initialised.
template <TWidgetHost& (*Host)(GtkWidget*), gpointer* Parent>
struct THostedWidgetClass {
  static GtkWidgetClass* ParentClass() { return GTK_WIDGET_CLASS(*Parent); }

  // The parent's realize is not called, so what GTK expects of a realize handler, such as marking
  // the widget realized, has to come from the host.
  static void Realize(GtkWidget* widget) { Host(widget).Realize(); }
  static void Unrealize(GtkWidget* widget) {
    // The host goes first, while the widget's GdkWindow still exists; the parent's unrealize takes
    // it away.
    Host(widget).Unrealize();
    ParentClass()->unrealize(widget);
  }
  static void Map(GtkWidget* widget) {
    // Mapping runs the parent first and unmapping runs it last, so the host's work falls within
    // the time GTK counts the widget as mapped.
    ParentClass()->map(widget);
    Host(widget).Map();
  }
  static void Unmap(GtkWidget* widget) {
    Host(widget).Unmap();
    ParentClass()->unmap(widget);
  }
  static void SizeAllocate(GtkWidget* widget, GtkAllocation* allocation) {
    // Stored here because the parent's size_allocate is not called, and before the host, which can
    // then read the new allocation from the widget.
    gtk_widget_set_allocation(widget, allocation);
    Host(widget).SizeAllocate(*allocation);
  }
  static gboolean Draw(GtkWidget* widget, cairo_t* cr) {
    Host(widget).Draw(cr);
    return FALSE;
  }
  static gboolean Pointer(GtkWidget* widget, GdkEvent* event) { return Host(widget).Input(*event); }
  template <class Event>
  static gboolean PointerEvent(GtkWidget* widget, Event* event) {
    // GdkEvent is a union of the event structs, so a pointer to one of them can be read as a
    // pointer to the union.
    return Pointer(widget, reinterpret_cast<GdkEvent*>(event));
  }
  static gboolean KeyPress(GtkWidget* widget, GdkEventKey* event) {
    // The parent's handler, with its key bindings, runs only when the host returns FALSE.
    return Host(widget).Input(*reinterpret_cast<GdkEvent*>(event)) || ParentClass()->key_press_event(widget, event);
  }
  static gboolean KeyRelease(GtkWidget* widget, GdkEventKey* event) {
    return Host(widget).Input(*reinterpret_cast<GdkEvent*>(event)) || ParentClass()->key_release_event(widget, event);
  }
  static gboolean FocusIn(GtkWidget* widget, GdkEventFocus* event) {
    // The host's answer is dropped: the parent has to see focus changes whatever the host did with
    // them.
    Host(widget).Input(*reinterpret_cast<GdkEvent*>(event));
    return ParentClass()->focus_in_event(widget, event);
  }
  static gboolean FocusOut(GtkWidget* widget, GdkEventFocus* event) {
    Host(widget).Input(*reinterpret_cast<GdkEvent*>(event));
    return ParentClass()->focus_out_event(widget, event);
  }

  // For use in a class_init function. Slots not set here, such as the preferred size ones, stay as
  // inherited.
  static void Install(GtkWidgetClass* widgetClass) {
    widgetClass->realize = Realize;
    widgetClass->unrealize = Unrealize;
    widgetClass->map = Map;
    widgetClass->unmap = Unmap;
    widgetClass->size_allocate = SizeAllocate;
    widgetClass->draw = Draw;
    widgetClass->motion_notify_event = PointerEvent<GdkEventMotion>;
    widgetClass->button_press_event = PointerEvent<GdkEventButton>;
    widgetClass->button_release_event = PointerEvent<GdkEventButton>;
    widgetClass->scroll_event = PointerEvent<GdkEventScroll>;
    widgetClass->enter_notify_event = PointerEvent<GdkEventCrossing>;
    widgetClass->leave_notify_event = PointerEvent<GdkEventCrossing>;
    widgetClass->key_press_event = KeyPress;
    widgetClass->key_release_event = KeyRelease;
    widgetClass->focus_in_event = FocusIn;
    widgetClass->focus_out_event = FocusOut;
  }
};

}  // namespace glass::gtk
