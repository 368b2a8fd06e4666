/*
 * Links TForm1's members to the names a description uses and adds sharper glyphs after loading.
 * RegisterForm1 has to run before such a form is read. The reader then fills the fields by name,
 * and Loaded depends on ImageList1 having been set that way.
 */
#include "app/Unit1.h"

#include "app/Resources.h"
#include "host/window/Dialogs.h"

namespace glassapp {

void TForm1::Action1Execute(host::TObject*) { host::ShowMessage(kActionMessage); }

void TForm1::Loaded() {
  host::TForm::Loaded();
  // ImageList1 stays null when the description has none. At scale 2 a 16 x 16 glyph covers 32 x 32
  // pixels, the size of the larger strip's glyphs.
  if (ImageList1 == nullptr || ImageList1->Width() != 16 || ImageList1->Height() != 16) return;
  // The larger glyphs are those of the demo's strip: a description that stores other
  // pictures keeps them alone (and resized) on a dense screen.
  host::TImageList demoGlyphs(nullptr);
  demoGlyphs.LoadFromPng(resources::Glyphs());
  // Both lists are encoded by SaveToPng, so the pictures are compared however the stored PNGs were
  // compressed.
  if (ImageList1->SaveToPng() != demoGlyphs.SaveToPng()) return;
  ImageList1->LoadScaledPng(2, resources::Glyphs2x());
}

void RegisterForm1(host::TClassRegistry& registry) {
  using F = TForm1;
  // The strings, not the C++ member names, are what a description must match.
  host::Register<F>(registry, "TForm1", "TForm")
      .Field("ImageList1", &F::ImageList1)
      .Field("luVistaPanel4", &F::luVistaPanel4)
      .Field("luGlassButton1", &F::luGlassButton1)
      .Field("luGlassButton3", &F::luGlassButton3)
      .Field("luGlassButton6", &F::luGlassButton6)
      .Field("luGlassButton7", &F::luGlassButton7)
      .Field("luGlassButton10", &F::luGlassButton10)
      .Field("luGlassButton11", &F::luGlassButton11)
      .Field("luGlassButton4", &F::luGlassButton4)
      .Field("luGlassButton9", &F::luGlassButton9)
      .Field("luGlassButton5", &F::luGlassButton5)
      .Field("luVistaPanel5", &F::luVistaPanel5)
      .Field("luGlassButton20", &F::luGlassButton20)
      .Field("luGlassButton8", &F::luGlassButton8)
      .Field("luGlassButton19", &F::luGlassButton19)
      .Field("luGlassButton21", &F::luGlassButton21)
      .Field("ActionList1", &F::ActionList1)
      .Field("Action1", &F::Action1)
      .Field("luGlassButton2", &F::luGlassButton2)
      .Field("pm1", &F::pm1)
      .Field("his1", &F::his1)
      .Field("is1", &F::is1)
      .Field("just1", &F::just1)
      .Field("a1", &F::a1)
      .Field("test1", &F::test1)
      .Method("Action1Execute", &F::Action1Execute);
}

}  // namespace glassapp
