// A GTK display that reaches for another toolkit's header: its folder declares only GTK.
#include <QtWidgets/QWidget>
