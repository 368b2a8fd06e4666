// Reading components from a form description and storing them back, with small stand-in
// classes: a control with a parent, a non-visual image list, an action list holding actions,
// a font sub-object and a root form with published fields and methods.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/streaming/FormReader.h"
#include "host/streaming/FormStore.h"

namespace host {
namespace {

using gfx::TColor;

class TFakeForm;

// RegisterFakes lists the names of these enumerators in the same order, and so pairs name and
// value by position: faTop is 1 here and second in that list. A new enumerator goes into both
// places at the same index.
enum class TFakeAlign { faNone, faTop, faClient };
enum class TFakeFontStyle { fsBold, fsItalic, fsUnderline };
using TFakeFontStyles = TSet<TFakeFontStyle>;

// Every fake component writes what happens to it into the log of the form that owns it,
// marking setter calls made while it is not loading.
class TLoggingComponent : public TComponent {
 public:
  // Defined below TFakeForm, because the dynamic_cast in its body needs the complete class.
  explicit TLoggingComponent(TComponent* owner);

 protected:
  void Log(const std::string& entry) const;
  // Points into the Log of the owning form and stays null under any other owner, in which case
  // Log() drops the entry. It is not owned, so the form has to outlive whoever writes through it.
  std::vector<std::string>* Log_ = nullptr;
};

// A plain TObject, not a component: the description cannot create one with an object line, it only
// reaches the font of a control through dotted names such as Font.Name. The initial values equal
// the defaults declared in RegisterFakes, so an untouched font stores nothing.
class TFakeFont : public TObject {
 public:
  const std::string& Name() const { return Name_; }
  void SetName(std::string_view name) { Name_ = std::string(name); }
  int Height() const { return Height_; }
  void SetHeight(int height) { Height_ = height; }
  TFakeFontStyles Style() const { return Style_; }
  void SetStyle(TFakeFontStyles style) { Style_ = style; }
  TColor Color() const { return Color_; }
  void SetColor(TColor color) { Color_ = color; }
  std::uint8_t Charset() const { return Charset_; }
  void SetCharset(std::uint8_t charset) { Charset_ = charset; }

 private:
  std::string Name_ = "Tahoma";
  int Height_ = -11;
  TFakeFontStyles Style_;
  TColor Color_ = gfx::clWindowText;
  std::uint8_t Charset_ = 1;
};

class TFakeImageList : public TLoggingComponent {
 public:
  using TLoggingComponent::TLoggingComponent;
  std::string_view ClassName() const override { return "TFakeImageList"; }
  int Count() const { return Count_; }
  // Takes any number. The limits 0 to 100 belong to the registered property, so it is the reader
  // that refuses Count = 101, before this setter could log it.
  void SetCount(int count) {
    Count_ = count;
    Log(Name() + ".Count=" + std::to_string(count));
  }
  const std::vector<std::uint8_t>& Bitmap() const { return Bitmap_; }
  // Throws before Bitmap_ is touched, so refused bytes leave the earlier strip in place. The empty
  // check has to come first, as bytes[0] needs one byte. The reader turns the exception into an
  // EFormError at the position of the value: {00} gives "setting Bitmap: not an image strip".
  void SetBitmap(std::span<const std::uint8_t> bytes) {
    if (bytes.empty() || bytes[0] != 0x42) throw std::runtime_error("not an image strip");
    Bitmap_.assign(bytes.begin(), bytes.end());
  }
  // Logs before the inherited Loaded runs, while the component still counts as loading; the
  // expected log has this entry without the "[not loading]" mark.
  void Loaded() override {
    Log("Loaded " + Name());
    TComponent::Loaded();
  }

 private:
  int Count_ = 0;
  std::vector<std::uint8_t> Bitmap_;
};

class TFakeControl : public TLoggingComponent {
 public:
  // Logs without a name, since the component has none yet during construction. For the root itself
  // nothing is recorded: Log_ is still null here and is set only in the TFakeForm constructor that
  // follows.
  explicit TFakeControl(TComponent* owner) : TLoggingComponent(owner) { Log("new TFakeControl"); }
  // Leaving the parent here keeps a freed control out of the parent's Controls_, which holds bare
  // pointers.
  ~TFakeControl() override {
    BeginDestroy();
    SetParent(nullptr);
  }
  std::string_view ClassName() const override { return "TFakeControl"; }

  TFakeControl* Parent() const { return Parent_; }
  // Leaves the old parent's list, then joins the end of the new one, so Controls_ keeps the order
  // of placing, which is also the order of storing. Setting the same parent again moves the
  // control to the end. The entry uses both names, so a control must be named before it is placed;
  // a null parent logs nothing.
  void SetParent(TFakeControl* parent) {
    if (Parent_ != nullptr) std::erase(Parent_->Controls_, this);
    Parent_ = parent;
    if (Parent_ != nullptr) {
      Parent_->Controls_.push_back(this);
      Log(Name() + ".Parent=" + Parent_->Name());
    }
  }
  const std::vector<TFakeControl*>& Controls() const { return Controls_; }

  int Left() const { return Left_; }
  // Only Left, Caption, Images, OnClick and Parent write to the log; Top, Width and the other
  // setters stay silent. Adding a Log call to one of those changes the exact list expected by the
  // first test.
  void SetLeft(int left) {
    Left_ = left;
    Log(Name() + ".Left=" + std::to_string(left));
  }
  int Top() const { return Top_; }
  void SetTop(int top) { Top_ = top; }
  int Width() const { return Width_; }
  void SetWidth(int width) { Width_ = width; }
  const std::string& Caption() const { return Caption_; }
  void SetCaption(const std::string& caption) {
    Caption_ = caption;
    Log(Name() + ".Caption=" + caption);
  }
  bool Visible() const { return Visible_; }
  void SetVisible(bool visible) { Visible_ = visible; }
  bool Flat() const { return Flat_; }
  void SetFlat(bool flat) { Flat_ = flat; }
  TColor Color() const { return Color_; }
  void SetColor(TColor color) { Color_ = color; }
  TFakeAlign Align() const { return Align_; }
  void SetAlign(TFakeAlign align) { Align_ = align; }
  bool ParentFont() const { return ParentFont_; }
  void SetParentFont(bool parentFont) { ParentFont_ = parentFont; }
  // Bound through StoredWhen to the Font property as a whole. Button1 has ParentFont = False and
  // stores its changed Font lines; Panel1 keeps True and stores none, whatever its font holds.
  bool IsFontStored() const { return !ParentFont_; }
  TFakeFont* Font() const { return Font_.get(); }
  TFakeImageList* Images() const { return Images_; }
  // The old list is unregistered before the pointer is overwritten, as afterwards nobody would
  // know which one to drop. The new registration is what lets Notification clear Images_ if the
  // list is freed first.
  void SetImages(TFakeImageList* images) {
    if (Images_ != nullptr) RemoveFreeNotification(Images_);
    Images_ = images;
    if (Images_ != nullptr) FreeNotification(Images_);
    Log(Name() + ".Images=" + (images != nullptr ? images->Name() : "none"));
  }
  // Returned by reference here and by value in OnMouseDown; Event accepts a getter of either
  // shape.
  const TNotifyEvent& OnClick() const { return OnClick_; }
  void SetOnClick(TNotifyEvent event) {
    OnClick_ = event;
    Log(Name() + ".OnClick");
  }
  TMouseEvent OnMouseDown() const { return OnMouseDown_; }
  void SetOnMouseDown(TMouseEvent event) { OnMouseDown_ = event; }

  void Loaded() override {
    Log("Loaded " + Name());
    TComponent::Loaded();
  }

  int Tag = 0;  // written directly, without accessor

 protected:
  // Clears the pointer directly instead of calling SetImages(nullptr), which would unregister from
  // a component that is already going away and add a log entry.
  void Notification(TComponent* component, TOperation operation) override {
    if (operation == TOperation::opRemove && component == Images_) Images_ = nullptr;
  }

 private:
  // Parent and children refer to each other without owning. Lifetime belongs to the owner, the
  // form, even for a control nested in another: Button1 has Panel1 as parent and Form1 as owner.
  TFakeControl* Parent_ = nullptr;
  std::vector<TFakeControl*> Controls_;
  int Left_ = 0;
  int Top_ = 0;
  // Registered without a default, so a stored form always has a Width line, also when the value is
  // this untouched 100.
  int Width_ = 100;
  std::string Caption_;
  bool Visible_ = true;
  bool Flat_ = true;  // declared default False: a form that does not mention Flat keeps True
  TColor Color_ = gfx::clBtnFace;
  TFakeAlign Align_ = TFakeAlign::faNone;
  bool ParentFont_ = true;
  // Created with the control and never replaced, so Font() is never null and the reader can write
  // through it without a setter.
  std::unique_ptr<TFakeFont> Font_ = std::make_unique<TFakeFont>();
  TFakeImageList* Images_ = nullptr;
  TNotifyEvent OnClick_;
  TMouseEvent OnMouseDown_;
};

class TFakeForm : public TFakeControl {
 public:
  // A form is not owned by another TFakeForm, so the base constructor found no log; from here on
  // the root writes into its own. The member named Log hides the inherited Log function inside
  // this class.
  explicit TFakeForm(TComponent* owner) : TFakeControl(owner) { Log_ = &Log; }
  // The owned components must go in this body, while the members of the form still exist: a
  // control that dies takes itself out of its parent's Controls_, and Log_ of each logging
  // component points into this object. The base destructor calls BeginDestroy once more, so that
  // call has to bear repeating.
  ~TFakeForm() override {
    BeginDestroy();
    DestroyComponents();
  }
  std::string_view ClassName() const override { return "TFakeForm"; }

  void ButtonClick(TObject* sender) { ClickSenders.push_back(sender); }
  void OtherClick(TObject*) { ++OtherClicks; }
  // Published with parameters that OnClick does not have. The broken case "OnClick = MouseDown"
  // needs it to show that a method found by name is still checked for its signature.
  void MouseDown(TObject*, TMouseButton, TShiftState, int, int) {}

  std::vector<std::string> Log;
  std::vector<TObject*> ClickSenders;
  int OtherClicks = 0;
  // Published fields, which the reader fills with the component of the same name and which must be
  // null again after a failed load. The type counts as well: a TFakeControl named Images1 is
  // refused because it does not fit this field.
  TFakeControl* Panel1 = nullptr;
  TFakeControl* Button1 = nullptr;
  TFakeImageList* Images1 = nullptr;
};

TLoggingComponent::TLoggingComponent(TComponent* owner) : TComponent(owner) {
  if (auto* form = dynamic_cast<TFakeForm*>(owner)) Log_ = &form->Log;
}

// Outside a load the entry gets a suffix: SetCount(0) on a finished form writes "Images1.Count=0
// [not loading]". An exact comparison of the log therefore also proves that each setter ran during
// loading. Entries that begin with "new " come from constructors and stay unmarked in any state.
void TLoggingComponent::Log(const std::string& entry) const {
  if (Log_ == nullptr) return;
  Log_->push_back(ComponentState().Contains(TComponentStateFlag::csLoading) || entry.starts_with("new ")
                      ? entry
                      : entry + " [not loading]");
}

class TFakeActionList;

class TFakeAction : public TComponent {
 public:
  using TComponent::TComponent;
  // Defined after TFakeActionList, whose Actions member it uses.
  ~TFakeAction() override;
  std::string_view ClassName() const override { return "TFakeAction"; }
  const std::string& Caption() const { return Caption_; }
  void SetCaption(const std::string& caption) { Caption_ = caption; }
  std::uint16_t ShortCut() const { return ShortCut_; }
  void SetShortCut(std::uint16_t shortCut) { ShortCut_ = shortCut; }
  TNotifyEvent OnExecute() const { return OnExecute_; }
  void SetOnExecute(TNotifyEvent event) { OnExecute_ = event; }
  TFakeActionList* ActionList = nullptr;

 private:
  std::string Caption_;
  std::uint16_t ShortCut_ = 0;
  TNotifyEvent OnExecute_;
};

// Derives from TComponent directly, so neither the list nor its actions appear in the log of the
// form.
class TFakeActionList : public TComponent {
 public:
  using TComponent::TComponent;
  std::string_view ClassName() const override { return "TFakeActionList"; }
  TFakeImageList* Images() const { return Images_; }
  void SetImages(TFakeImageList* images) {
    if (Images_ != nullptr) RemoveFreeNotification(Images_);
    Images_ = images;
    if (Images_ != nullptr) FreeNotification(Images_);
  }
  // Sets both directions of the link, and the destructor of the action relies on the back pointer.
  // Expects an action that is in no list yet. The list does not own it: the owner of Action1 is
  // the form.
  void Add(TFakeAction& action) {
    action.ActionList = this;
    Actions.push_back(&action);
  }
  std::vector<TFakeAction*> Actions;

 protected:
  void Notification(TComponent* component, TOperation operation) override {
    if (operation == TOperation::opRemove && component == Images_) Images_ = nullptr;
  }

 private:
  TFakeImageList* Images_ = nullptr;
};

// Takes the action out of the list's bare pointers, so that storing the form later does not visit
// a freed action.
TFakeAction::~TFakeAction() {
  if (ActionList != nullptr) std::erase(ActionList->Actions, this);
}

// The order of the calls matters twice. A parent class is registered before the class that names
// it, as TFakeControl is before TFakeForm, and properties are stored in the order in which they
// are published here. Range and StoredWhen modify the property just before them.
void RegisterFakes(TClassRegistry& registry) {
  using F = TFakeFont;
  Register<F>(registry, "TFakeFont")
      .String("Name", &F::Name, &F::SetName, "Tahoma")
      .Int("Height", &F::Height, &F::SetHeight, -11)
      .Set("Style", &F::Style, &F::SetStyle, {"fsBold", "fsItalic", "fsUnderline"}, TFakeFontStyles{})
      .Color("Color", &F::Color, &F::SetColor, gfx::clWindowText)
      .Charset("Charset", &F::Charset, &F::SetCharset, 1);

  using I = TFakeImageList;
  // Has no PlaceChild, so an image list can stand directly under the root but not inside a
  // control: within Panel1 it is refused with "expected a container that can hold TFakeImageList".
  Register<I>(registry, "TFakeImageList")
      .Int("Count", &I::Count, &I::SetCount, 0)
      .Range(0, 100)
      .Binary("Bitmap", &I::Bitmap, &I::SetBitmap);

  using C = TFakeControl;
  // A default of nullopt means there is none, and the property is always stored. A given default
  // only decides what storing leaves out; reading never applies it. Tag passes the same member
  // pointer for reading and for writing.
  Register<C>(registry, "TFakeControl")
      .Int("Left", &C::Left, &C::SetLeft, std::nullopt)
      .Int("Top", &C::Top, &C::SetTop, std::nullopt)
      .Int("Width", &C::Width, &C::SetWidth, std::nullopt)
      .String("Caption", &C::Caption, &C::SetCaption, "")
      .Bool("Visible", &C::Visible, &C::SetVisible, true)
      .Bool("Flat", &C::Flat, &C::SetFlat, false)
      .Color("Color", &C::Color, &C::SetColor, gfx::clBtnFace)
      .Enum("Align", &C::Align, &C::SetAlign, {"faNone", "faTop", "faClient"}, TFakeAlign::faNone)
      .Bool("ParentFont", &C::ParentFont, &C::SetParentFont, true)
      .Object("Font", &C::Font)
      .StoredWhen(&C::IsFontStored)
      .Component("Images", &C::Images, &C::SetImages)
      .Int("Tag", &C::Tag, &C::Tag, 0)
      .Event("OnClick", &C::OnClick, &C::SetOnClick)
      .Event("OnMouseDown", &C::OnMouseDown, &C::SetOnMouseDown)
      .PlaceChild([](C& control, TComponent& container) {
        // Runs for the child with its container. Returning false makes the reader report that the
        // container cannot hold this class, at the object line of the child.
        auto* parent = dynamic_cast<C*>(&container);
        if (parent != nullptr) control.SetParent(parent);
        return parent != nullptr;
      })
      .StoredChildren([](const C& control) {
        // Decides which components are nested inside this one in the stored text. Components that
        // no container reports, such as Images1, still appear in the stored form, directly under
        // the root and after Panel1.
        return std::vector<TComponent*>(control.Controls().begin(), control.Controls().end());
      });

  Register<TFakeForm>(registry, "TFakeForm", "TFakeControl")
      .Field("Panel1", &TFakeForm::Panel1)
      .Field("Button1", &TFakeForm::Button1)
      .Field("Images1", &TFakeForm::Images1)
      .Method("ButtonClick", &TFakeForm::ButtonClick)
      .Method("OtherClick", &TFakeForm::OtherClick)
      .Method("MouseDown", &TFakeForm::MouseDown);

  using L = TFakeActionList;
  Register<L>(registry, "TFakeActionList")
      .Component("Images", &L::Images, &L::SetImages)
      .StoredChildren([](const L& list) { return std::vector<TComponent*>(list.Actions.begin(), list.Actions.end()); });

  using A = TFakeAction;
  Register<A>(registry, "TFakeAction")
      .String("Caption", &A::Caption, &A::SetCaption, "")
      .Int("ShortCut", &A::ShortCut, &A::SetShortCut, 0)
      .Event("OnExecute", &A::OnExecute, &A::SetOnExecute)
      .PlaceChild([](A& action, TComponent& container) {
        // An action accepts only an action list. Action1 written directly under the form ends up
        // here with a TFakeForm, the cast gives null and the load fails.
        auto* list = dynamic_cast<L*>(&container);
        if (list != nullptr) list->Add(action);
        return list != nullptr;
      });
}

// Stored in file order that differs from published order, with values equal to the declared
// defaults, a reference to a component defined further down and non-visual components.
constexpr std::string_view kSample =
    "object Form1: TFakeForm\n"
    "  Caption = 'Main'\n"
    "  Left = 206\n"
    "  object Panel1: TFakeControl\n"
    "    Left = 0\n"
    "    Top = 0\n"
    "    Align = faTop\n"
    "    Color = $00F4F4F4\n"
    "    Images = Images1\n"
    "    object Button1: TFakeControl\n"
    "      Left = 8\n"
    "      Caption = 'Click '#8364\n"
    "      Visible = False\n"
    "      Color = clGray\n"
    "      ParentFont = False\n"
    "      Font.Name = 'Segoe UI'\n"
    "      Font.Style = [fsBold]\n"
    "      Font.Charset = ANSI_CHARSET\n"
    "      Font.Color = clWindowText\n"
    "      Tag = 7\n"
    "      OnClick = ButtonClick\n"
    "    end\n"
    "  end\n"
    "  object Images1: TFakeImageList\n"
    "    Count = 2\n"
    "    Bitmap = {42010203}\n"
    "  end\n"
    "  object ActionList1: TFakeActionList\n"
    "    Images = Images1\n"
    "    object Action1: TFakeAction\n"
    "      Caption = '&Go'\n"
    "      ShortCut = 16454\n"
    "      OnExecute = OtherClick\n"
    "    end\n"
    "  end\n"
    "end\n";

// Each test gets a fresh registry and an empty form. The form is constructed before RegisterFakes
// runs, which works because its constructor does not use the registry, and it is destroyed before
// the registry.
class FormLoadStore : public ::testing::Test {
 protected:
  FormLoadStore() { RegisterFakes(Registry); }

  TClassRegistry Registry;
  TFakeForm Form{nullptr};
};

TEST_F(FormLoadStore, CreatesPlacesAppliesThenResolvesThenFinishes) {
  ReadFormText(Registry, kSample, Form, "Unit1.form");
  // Plain values arrive in file order as each component is read. Images and OnClick wait until the
  // end, because Panel1 refers to Images1, which is defined further down. No entry has the "[not
  // loading]" mark. The #8364 in the caption is U+20AC, the bytes E2 82 AC in UTF-8.
  const std::vector<std::string> expected = {
      "Form1.Caption=Main",
      "Form1.Left=206",
      "new TFakeControl",
      "Panel1.Parent=Form1",
      "Panel1.Left=0",
      "new TFakeControl",
      "Button1.Parent=Panel1",
      "Button1.Left=8",
      "Button1.Caption=Click \xE2\x82\xAC",
      "Images1.Count=2",
      // references once every component exists, in file order
      "Panel1.Images=Images1",
      "Button1.OnClick",
      // Loaded in creation order, the root last
      "Loaded Panel1",
      "Loaded Button1",
      "Loaded Images1",
      "Loaded Form1",
  };
  EXPECT_EQ(Form.Log, expected);
  for (int i = 0; i < Form.ComponentCount(); ++i)
    EXPECT_FALSE(Form.Components(i)->ComponentState().Contains(TComponentStateFlag::csLoading))
        << Form.Components(i)->Name();
  EXPECT_FALSE(Form.ComponentState().Contains(TComponentStateFlag::csLoading));
}

TEST_F(FormLoadStore, BuildsTheComponentTreeWithItsValues) {
  ReadFormText(Registry, kSample, Form, "Unit1.form");

  // Panel1, Button1, Images1, ActionList1 and Action1: nesting sets parent or list, but all of
  // them are owned by the root, which is why one flat loop reaches the nested ones too.
  ASSERT_EQ(Form.ComponentCount(), 5);
  for (int i = 0; i < Form.ComponentCount(); ++i) EXPECT_EQ(Form.Components(i)->Owner(), &Form);
  ASSERT_NE(Form.Panel1, nullptr);
  ASSERT_NE(Form.Button1, nullptr);
  ASSERT_NE(Form.Images1, nullptr);
  EXPECT_EQ(Form.Name(), "Form1");
  EXPECT_EQ(Form.Panel1->Parent(), &Form);
  EXPECT_EQ(Form.Button1->Parent(), Form.Panel1);
  EXPECT_EQ(Form.Controls(), std::vector<TFakeControl*>{Form.Panel1});

  const TFakeControl& button = *Form.Button1;
  EXPECT_EQ(button.Caption(), "Click \xE2\x82\xAC");
  EXPECT_FALSE(button.Visible());
  EXPECT_EQ(button.Color(), gfx::clGray);
  EXPECT_EQ(button.Font()->Name(), "Segoe UI");
  EXPECT_EQ(button.Font()->Style(), TFakeFontStyles{TFakeFontStyle::fsBold});
  // The constructor leaves 1, so the 0 proves that the name ANSI_CHARSET was translated and
  // applied. Height is not in the description and keeps its -11.
  EXPECT_EQ(button.Font()->Charset(), 0);
  EXPECT_EQ(button.Font()->Height(), -11);
  EXPECT_EQ(button.Tag, 7);
  EXPECT_EQ(Form.Panel1->Color(), 0x00F4F4F4u);
  EXPECT_EQ(Form.Panel1->Align(), TFakeAlign::faTop);
  EXPECT_EQ(Form.Panel1->Images(), Form.Images1);
  EXPECT_EQ(Form.Images1->Bitmap(), (std::vector<std::uint8_t>{0x42, 1, 2, 3}));

  // Declared defaults are not applied: what the description leaves out keeps the
  // constructor's value, even where that differs from the default (Flat).
  EXPECT_TRUE(button.Flat());
  EXPECT_EQ(button.Width(), 100);
  EXPECT_EQ(button.Images(), nullptr);

  // The form has no field for the action list, so it can only be found by name.
  auto* list = dynamic_cast<TFakeActionList*>(Form.FindComponent("ActionList1"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Actions.size(), 1u);
  EXPECT_EQ(list->Actions[0]->Name(), "Action1");
  EXPECT_EQ(list->Actions[0]->Owner(), &Form);
  EXPECT_EQ(list->Actions[0]->ShortCut(), 16454);
  EXPECT_EQ(list->Images(), Form.Images1);
}

TEST_F(FormLoadStore, BindsEventsToTheRootsMethodsByName) {
  ReadFormText(Registry, kSample, Form, "Unit1.form");
  const TFakeControl& button = *Form.Button1;
  // Events compare equal when object and method are the same. The call after it shows that the
  // binding also passes the sender on.
  EXPECT_EQ(button.OnClick(), TNotifyEvent::Bind(&Form, &TFakeForm::ButtonClick));
  button.OnClick()(Form.Button1);
  EXPECT_EQ(Form.ClickSenders, std::vector<TObject*>{Form.Button1});

  auto* action = dynamic_cast<TFakeAction*>(Form.FindComponent("Action1"));
  ASSERT_NE(action, nullptr);
  action->OnExecute()(action);
  EXPECT_EQ(Form.OtherClicks, 1);
}

TEST_F(FormLoadStore, CreatesTheRootThroughItsFactory) {
  TComponent application(nullptr);
  TComponent* created = CreateFormFromText(Registry, kSample, application, "Unit1.form");
  auto* form = dynamic_cast<TFakeForm*>(created);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Owner(), &application);
  EXPECT_EQ(form->ComponentCount(), 5);

  // The string for Left fails after the second form was begun; the count below stays at 1 because
  // the half-read form is removed from its owner again.
  EXPECT_THROW(CreateFormFromText(Registry, "object Form2: TFakeForm\n  Left = 'x'\nend\n", application, "f"),
               EFormError);
  EXPECT_EQ(application.ComponentCount(), 1);
}

struct TBrokenForm {
  std::string Body;  // between "object Form1: TFakeForm" (line 1) and the final "end"
  int Line;
  int Column;
  std::string Message;
};

// Found by GoogleTest through argument-dependent lookup, so it has to stay in the namespace of the
// struct. A failing case then shows its description instead of raw bytes.
void PrintTo(const TBrokenForm& c, std::ostream* out) { *out << ::testing::PrintToString(c.Body); }

class FormLoadBroken : public FormLoadStore, public ::testing::WithParamInterface<TBrokenForm> {};

// The components created before the error are gone, the form is usable and a good
// description still loads into it.
TEST_P(FormLoadBroken, ReportsWhereAndLeavesTheRootClean) {
  const TBrokenForm& c = GetParam();
  const std::string text = "object Form1: TFakeForm\n" + c.Body + "end\n";
  try {
    ReadFormText(Registry, text, Form, "Unit1.form");
    FAIL() << "no error for:\n" << text;
  } catch (const EFormError& e) {
    EXPECT_EQ(e.Line(), c.Line) << e.what();
    EXPECT_EQ(e.Column(), c.Column) << e.what();
    EXPECT_EQ(e.Message(), c.Message);
    EXPECT_EQ(e.FileName(), "Unit1.form");
  }
  // An error may come late, as with an unknown reference that is only looked up once every
  // component exists. By then components, parents and fields are set, so each of them is checked
  // for being undone.
  EXPECT_EQ(Form.ComponentCount(), 0);
  EXPECT_TRUE(Form.Controls().empty());
  EXPECT_EQ(Form.Panel1, nullptr);
  EXPECT_EQ(Form.Button1, nullptr);
  EXPECT_EQ(Form.Images1, nullptr);
  EXPECT_FALSE(Form.ComponentState().Contains(TComponentStateFlag::csLoading));

  // Loading the sample into the same form would fail on leftovers, for example on a second Panel1.
  ReadFormText(Registry, kSample, Form, "Unit1.form");
  EXPECT_EQ(Form.ComponentCount(), 5);
}

constexpr std::string_view kPanel = "  object Panel1: TFakeControl\n";
constexpr std::string_view kEnd = "  end\n";

std::string InPanel(std::string_view line) { return std::string(kPanel) + std::string(line) + std::string(kEnd); }

// A wrong class, property name or container is reported at the start of its line's text, a wrong
// value at the start of the value. For a set that is the opening bracket, column 18, not the
// unknown member. Data is no property of TFakeControl, yet the bad hex digit is what gets
// reported. The pair Panel1 and panel1 shows that names are compared without case.
INSTANTIATE_TEST_SUITE_P(
    Descriptions, FormLoadBroken,
    ::testing::Values(
        TBrokenForm{"  Caption = 'a\n", 2, 15, "expected ''' to close the string, found end of line"},
        TBrokenForm{InPanel("    Data = {0G}\n"), 3, 14, "expected a hex digit or '}' in binary data, found 'G'"},
        TBrokenForm{"  object X: TNoSuch\n  end\n", 2, 3, "expected a registered component class, found 'TNoSuch'"},
        TBrokenForm{"  object X: TFakeFont\n  end\n", 2, 3, "expected a registered component class, found 'TFakeFont'"},
        TBrokenForm{InPanel("    Colour = clRed\n"), 3, 5, "expected a property of TFakeControl, found 'Colour'"},
        TBrokenForm{InPanel("    Font.Size = 3\n"), 3, 5, "expected a property of TFakeFont, found 'Font.Size'"},
        TBrokenForm{InPanel("    Font = 3\n"), 3, 5,
                    "expected a property of the object 'Font', as in 'Font.Name', found 'Font' alone"},
        TBrokenForm{InPanel("    Left.X = 1\n"), 3, 5, "expected an object property before '.', found 'Left'"},
        TBrokenForm{InPanel("    Left = 'ten'\n"), 3, 12,
                    "expected an integer from -2147483648 to 2147483647 for 'Left', found a string"},
        TBrokenForm{InPanel("    Left = 2147483648\n"), 3, 12,
                    "expected an integer from -2147483648 to 2147483647 for 'Left', found 2147483648"},
        TBrokenForm{"  object Images1: TFakeImageList\n    Count = 101\n  end\n", 3, 13,
                    "expected an integer from 0 to 100 for 'Count', found 101"},
        TBrokenForm{InPanel("    Visible = Yes\n"), 3, 15, "expected True or False for 'Visible', found 'Yes'"},
        TBrokenForm{InPanel("    Align = faLeft\n"), 3, 13,
                    "expected one of faNone, faTop, faClient for 'Align', found 'faLeft'"},
        TBrokenForm{InPanel("    Font.Style = [fsBold, fsStrike]\n"), 3, 18,
                    "expected members of 'Font.Style' among fsBold, fsItalic, fsUnderline, found 'fsStrike'"},
        TBrokenForm{InPanel("    Color = clPink\n"), 3, 13,
                    "expected a colour (a 32-bit number or a cl name such as clBtnFace) for 'Color', found 'clPink'"},
        TBrokenForm{InPanel("    Font.Charset = 256\n"), 3, 20,
                    "expected a charset (a number from 0 to 255 or a name such as DEFAULT_CHARSET) for "
                    "'Font.Charset', found 256"},
        TBrokenForm{InPanel("    Images = ImageList9\n"), 3, 14,
                    "expected the name of a component of Form1 for 'Images', found 'ImageList9'"},
        TBrokenForm{InPanel("    Images = Panel1\n"), 3, 14,
                    "expected a component that fits 'Images', found 'Panel1' of class TFakeControl"},
        TBrokenForm{InPanel("    OnClick = Nope\n"), 3, 15,
                    "expected a published method of TFakeForm for 'OnClick', found 'Nope'"},
        TBrokenForm{InPanel("    OnClick = MouseDown\n"), 3, 15,
                    "expected a method with the parameters of 'OnClick', found 'MouseDown' with other parameters"},
        TBrokenForm{InPanel("    OnClick = 'ButtonClick'\n"), 3, 15, "expected a method name for 'OnClick', found a string"},
        TBrokenForm{std::string(kPanel) + std::string(kEnd) + "  object panel1: TFakeControl\n  end\n", 4, 3,
                    "expected a name not used yet in Form1, found 'panel1'"},
        TBrokenForm{"  object Images1: TFakeControl\n  end\n", 2, 3,
                    "expected a component that fits the field 'Images1' of TFakeForm, found class TFakeControl"},
        TBrokenForm{"  object Action1: TFakeAction\n  end\n", 2, 3,
                    "expected a container that can hold TFakeAction, found TFakeForm 'Form1'"},
        TBrokenForm{InPanel("    object Images1: TFakeImageList\n    end\n"), 3, 5,
                    "expected a container that can hold TFakeImageList, found TFakeControl 'Panel1'"},
        TBrokenForm{"  object Images1: TFakeImageList\n    Bitmap = {00}\n  end\n", 3, 14,
                    "setting Bitmap: not an image strip"}));

TEST_F(FormLoadStore, RefusesARootOfAnotherClass) {
  try {
    ReadFormText(Registry, "object Form1: TFakeImageList\nend\n", Form, "Unit1.form");
    FAIL();
  } catch (const EFormError& e) {
    EXPECT_EQ(e.Line(), 1);
    EXPECT_EQ(e.Message(), "expected the class of the root, TFakeForm, found 'TFakeImageList'");
  }
}

// Compared as a whole, so a change to the published properties or their order in RegisterFakes has
// to be repeated here. Unlike the sample it has Width and Flat lines, which the sample never
// mentions, and lacks Font.Color, which equals its default.
constexpr std::string_view kStored =
    "object Form1: TFakeForm\n"
    "  Left = 206\n"
    "  Top = 0\n"
    "  Width = 100\n"
    "  Caption = 'Main'\n"
    "  Flat = True\n"
    "  object Panel1: TFakeControl\n"
    "    Left = 0\n"
    "    Top = 0\n"
    "    Width = 100\n"
    "    Flat = True\n"
    "    Color = $00F4F4F4\n"
    "    Align = faTop\n"
    "    Images = Images1\n"
    "    object Button1: TFakeControl\n"
    "      Left = 8\n"
    "      Top = 0\n"
    "      Width = 100\n"
    "      Caption = 'Click '#8364\n"
    "      Visible = False\n"
    "      Flat = True\n"
    "      Color = clGray\n"
    "      ParentFont = False\n"
    "      Font.Name = 'Segoe UI'\n"
    "      Font.Style = [fsBold]\n"
    "      Font.Charset = ANSI_CHARSET\n"
    "      Tag = 7\n"
    "      OnClick = ButtonClick\n"
    "    end\n"
    "  end\n"
    "  object Images1: TFakeImageList\n"
    "    Count = 2\n"
    "    Bitmap = {\n"
    "      42010203}\n"
    "  end\n"
    "  object ActionList1: TFakeActionList\n"
    "    Images = Images1\n"
    "    object Action1: TFakeAction\n"
    "      Caption = '&Go'\n"
    "      ShortCut = 16454\n"
    "      OnExecute = OtherClick\n"
    "    end\n"
    "  end\n"
    "end\n";

// Published order; defaults left out (Color clBtnFace, Visible True, Font.Color, an empty
// bitmap); properties without a default always there (Width); Flat stored because the
// constructor's True differs from the declared False; fonts only where ParentFont is off.
TEST_F(FormLoadStore, StoresInPublishedOrderWithoutDefaultValues) {
  ReadFormText(Registry, kSample, Form, "Unit1.form");
  EXPECT_EQ(StoreFormText(Registry, Form), kStored);
}

TEST_F(FormLoadStore, StoredFormReadsBackToTheSameForm) {
  ReadFormText(Registry, kSample, Form, "Unit1.form");
  // Both values go back to declared defaults that the constructors also give, so their lines
  // vanish and reading still restores them. The search below names clGray because Panel1 keeps a
  // Color line of its own.
  Form.Button1->SetColor(gfx::clBtnFace);
  Form.Images1->SetCount(0);
  const std::string stored = StoreFormText(Registry, Form);
  EXPECT_EQ(stored.find("Color = clGray"), std::string::npos);
  EXPECT_EQ(stored.find("Count ="), std::string::npos);

  TFakeForm again(nullptr);
  ReadFormText(Registry, stored, again, "stored.form");
  EXPECT_EQ(StoreFormText(Registry, again), stored);
  EXPECT_EQ(again.Button1->Color(), gfx::clBtnFace);
}

// A value equal to the declared default is left out even where the constructor gives
// another value, so reading it back brings the constructor's value.
TEST_F(FormLoadStore, ValueEqualToTheDefaultComesBackAsTheConstructorValue) {
  ReadFormText(Registry, kSample, Form, "Unit1.form");
  Form.Button1->SetFlat(false);
  TFakeForm again(nullptr);
  ReadFormText(Registry, StoreFormText(Registry, Form), again, "stored.form");
  EXPECT_TRUE(again.Button1->Flat());
}

// Every name a component can take is one a stored description holds and reads back, also
// where a property refers to the component by it.
TEST_F(FormLoadStore, NamesAtTheEdgeOfTheRuleReadBack) {
  // Names that resemble other parts of the format: nil and True look like values, while Ending and
  // OBJECTS begin like end and object.
  for (const char* name : {"_", "_9", "nil", "True", "Ending", "OBJECTS"}) {
    SCOPED_TRACE(name);
    TFakeForm form(nullptr);
    ReadFormText(Registry, kSample, form, "Unit1.form");
    form.Images1->SetName(name);
    const std::string stored = StoreFormText(Registry, form);
    TFakeForm again(nullptr);
    ReadFormText(Registry, stored, again, "stored.form");
    // After the rename no component matches the published field Images1, so the image list is
    // reached through the reference held by Panel1.
    ASSERT_NE(again.Panel1, nullptr);
    ASSERT_NE(again.Panel1->Images(), nullptr);
    EXPECT_EQ(again.Panel1->Images()->Name(), name);
    EXPECT_EQ(StoreFormText(Registry, again), stored);
  }
}

// A method of another object and a callable have no name among the root's methods.
TEST_F(FormLoadStore, LeavesOutReferencesToNothingAndEventsWithoutARootMethod) {
  ReadFormText(Registry, kSample, Form, "Unit1.form");
  TFakeForm other(nullptr);
  // Clears the reference in both Panel1 and ActionList1 through their Notification, which is why
  // no "Images =" may be left anywhere in the stored text.
  TComponent::Free(Form.Images1);
  EXPECT_EQ(Form.Panel1->Images(), nullptr);
  // The first event uses a published method, but bound to another form: a match on the method
  // alone would store ButtonClick and bind it to the wrong object on reading.
  for (const TNotifyEvent& unnamed :
       {TNotifyEvent::Bind(&other, &TFakeForm::ButtonClick), TNotifyEvent([](TObject*) {})}) {
    Form.Button1->SetOnClick(unnamed);
    const std::string stored = StoreFormText(Registry, Form);
    EXPECT_EQ(stored.find("OnClick"), std::string::npos);
    EXPECT_EQ(stored.find("Images ="), std::string::npos);
  }
}

TEST(FormRegistry, RepublishedPropertyTakesTheDescendantsPlace) {
  struct TBase : TObject {
    int A = 0, B = 0;
  };
  struct TDerived : TBase {
    int C = 0;
  };
  TClassRegistry registry;
  Register<TBase>(registry, "TBase").Int("A", &TBase::A, &TBase::A, 0).Int("B", &TBase::B, &TBase::B, 0);
  const TClassInfo& derived =
      Register<TDerived>(registry, "TDerived", "TBase").Int("C", &TDerived::C, &TDerived::C, 0)
          .Int("A", &TDerived::A, &TDerived::A, 5)
          .Info();
  std::vector<std::string> names;
  for (const TPropertyInfo* p : derived.PublishedProperties()) names.push_back(p->Name());
  // The inherited A gives up its first place and A stands where TDerived published it, after C. B
  // stays the very object of the base class, as the next check shows.
  EXPECT_EQ(names, (std::vector<std::string>{"B", "C", "A"}));
  EXPECT_EQ(derived.FindProperty("b"), registry.Find("TBase")->FindProperty("B"));
  EXPECT_FALSE(derived.CanCreate());

  // Mistakes in registration are a logic_error, not an EFormError: here a C++ class registered
  // again under a second name, further down a Range on a string property.
  EXPECT_THROW(Register<TDerived>(registry, "TOther"), std::logic_error);
  EXPECT_THROW(Register<TBase>(registry, "TDerived2", "TMissing"), std::logic_error);
  EXPECT_THROW(Register<TFakeFont>(registry, "TFakeFont").String("Name", &TFakeFont::Name, &TFakeFont::SetName, "")
                   .Range(0, 1),
               std::logic_error);
}

}  // namespace
}  // namespace host
