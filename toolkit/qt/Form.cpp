// Qt back end: the form, a QMainWindow whose central widget is the client area below the menu bar.
// Its bounds are the outer frame, kept when the window manager adds or changes the frame; closing
// the main form ends the event loop; the tab chain follows the controls' tab order.
#include "toolkit/Form.h"
#include "toolkit/Application.h"
#include "toolkit/FontChoice.h"
#include "toolkit/qt/QtImpl.h"

#include <QCloseEvent>
#include <QFont>

#include <algorithm>
#include <cstring>

namespace quillmark::toolkit {

TFormWindow::TFormWindow(TForm& form) : form_(form) {}

void TFormWindow::SetOuterBounds(const TBounds& bounds) {
    designed_ = bounds;
    fittedMargins_ = {};
    FitToOuterBounds();
}

TBounds TFormWindow::OuterBounds() const {
    return FromQRect(frameGeometry());
}

QMargins TFormWindow::FrameMargins() const {
    const QRect outer = frameGeometry();
    const QRect inside = geometry();
    return {inside.left() - outer.left(), inside.top() - outer.top(),
            outer.right() - inside.right(), outer.bottom() - inside.bottom()};
}

void TFormWindow::FitToOuterBounds() {
    // move() places the outer frame, resize() sizes what lies inside it, so the frame comes off.
    const QMargins frame = FrameMargins();
    fittedMargins_ = frame;
    move(designed_.Left, designed_.Top);
    resize(designed_.Width - frame.left() - frame.right(),
           designed_.Height - frame.top() - frame.bottom());
}

bool TFormWindow::event(QEvent* event) {
    const bool handled = QMainWindow::event(event);
    const auto type = event->type();
    if (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize) {
        // The window manager frames the window only after it is shown, and may change the frame
        // later: keep the outer size as it was, so the design's 696x480 is the whole frame.
        const QMargins frame = FrameMargins();
        if (frame != fittedMargins_) {
            const QMargins old = fittedMargins_;
            fittedMargins_ = frame;
            resize(size() + QSize(old.left() + old.right() - frame.left() - frame.right(),
                                  old.top() + old.bottom() - frame.top() - frame.bottom()));
        }
    }
    return handled;
}

void TFormWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    if (Application().MainForm() == &form_)
        Application().Terminate();
}

TForm::TImpl::TImpl(TForm& form) : window(std::make_unique<TFormWindow>(form)) {
    client = new QWidget(window.get()); // owned by the window as its central widget
    window->setCentralWidget(client);
}

void TForm::TImpl::UpdateTabOrder() {
    std::vector<TControl*> stops;
    std::copy_if(controls.begin(), controls.end(), std::back_inserter(stops),
                 [](const TControl* control) { return control->TabOrder() >= 0; });
    std::stable_sort(stops.begin(), stops.end(), [](const TControl* a, const TControl* b) {
        return a->TabOrder() < b->TabOrder();
    });
    std::vector<QWidget*> chain;
    for (const TControl* control : stops) {
        if (control->Impl().tabStops.empty())
            chain.push_back(control->Impl().widget.get());
        else
            chain.insert(chain.end(), control->Impl().tabStops.begin(),
                         control->Impl().tabStops.end());
    }
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

TForm::TForm(std::string name) : TObject(std::move(name)), impl_(std::make_unique<TImpl>(*this)) {
    impl_->window->setObjectName(ToQString(Name()));
    impl_->window->setAttribute(Qt::WA_DeleteOnClose, false);
    // The toolkit's default font from the start, so the controls are born with it rather than
    // told of a change one by one.
    SetFont(TFont{});
}

TForm::~TForm() = default;

void TForm::SetCaption(std::string_view caption) {
    impl_->window->setWindowTitle(ToQString(caption));
}

std::string TForm::Caption() const {
    return FromQString(impl_->window->windowTitle());
}

void TForm::SetBounds(const TBounds& bounds) {
    impl_->window->SetOuterBounds(bounds);
}

TBounds TForm::Bounds() const {
    return impl_->window->OuterBounds();
}

void TForm::SetFont(const TFont& font) {
    const TFont wanted = WithFontDefaults(font);
    TFont& current = impl_->font;
    // Asking fontconfig after a face it lacks is slow: the form is born with the default font,
    // and asking for the same one again asks nothing.
    const bool same = impl_->fontSet && std::strcmp(wanted.Name, current.Name) == 0 &&
                      wanted.Height == current.Height;
    current = wanted;
    impl_->fontSet = true;
    if (!same) {
        // The captions may not be set yet: the face is chosen for them when the form is shown.
        // Until then the form has the first installed face, the one that usually fits, so the
        // controls are born with it rather than told of a change one by one.
        impl_->window->setFont(FirstInstalledFont(*impl_));
    }
    impl_->fontFitted = false;
    if (impl_->window->isVisible())
        impl_->FitFont();
}

void TForm::TImpl::FitFont() {
    const QFont fitting = FittingFont(*this);
    if (fitting != window->font())
        window->setFont(fitting);
    fontFitted = true;
}

std::string TForm::FontName() const {
    return FromQString(impl_->window->font().family());
}

void TForm::SetMenu(TMainMenu& menu) {
    if (menu.Impl().menuBar)
        impl_->window->setMenuBar(menu.Impl().menuBar);
}

void TForm::Show() {
    if (!impl_->fontFitted)
        impl_->FitFont();
    TFormWindow& window = *impl_->window;
    window.show();
    if (window.focusWidget() == nullptr) {
        // The first control in tab order has the focus when the window opens.
        const TControl* first = nullptr;
        for (const TControl* control : impl_->controls)
            if (control->TabOrder() >= 0 &&
                (first == nullptr || control->TabOrder() < first->TabOrder()))
                first = control;
        if (first != nullptr)
            first->Impl().widget->setFocus(Qt::OtherFocusReason);
    }
    window.activateWindow();
}

void TForm::Close() {
    impl_->window->close();
}

} // namespace quillmark::toolkit
