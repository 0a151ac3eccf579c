/*
 * Builds the drawing window and routes the child's input to the Canvas. Mouse, touch, stylus and
 * keyboard strokes all arrive at the same three handlers: a press takes an undo copy and draws a
 * dot, a move draws while PenDown is 1, and a release emits drawingChanged once per stroke. Each
 * resize lays out panel, canvas, frame, plates and label from DrawLayout and scales the canvas
 * coarsely. A single-shot timer then waits for the resizing to stop before the canvas is smoothed.
 * Texts are set by Sprache when the window is shown and each time it becomes active.
 */
#include "frmDraw.h"
#include "CanvasView.h"
#include "DrawPanel.h"
#include "access/Access.h"
#include "access/TabletInput.h"
#include "access/TouchInput.h"
#include "controls/PictureBox.h"
#include "controls/VisualButton.h"
#include "core/Allgemein.h"
#include "core/Basic.h"
#include "core/Drucker.h"
#include "core/Fonts.h"
#include "core/Platform.h"
#include "core/Resources.h"
#include "core/failure/Failure.h"
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>

namespace zorbel {

namespace {
// One command button: a glyph code in a font at a point size, placed at a position within the
// panel.
struct ButtonDef {
    int code;
    const char* font;
    double points;
    QPoint at;
};
// The ten commands in two columns: delete, undo / open, save / pen, print / sound, help / web, end.
constexpr ButtonDef kButtons[10] = {
    {111, "Wingdings", 20.25, {32, 24}}, {197, "Wingdings", 20.25, {88, 24}},  {49, "Wingdings", 20.25, {32, 64}},
    {60, "Wingdings", 20.25, {88, 64}},  {33, "Wingdings", 20.25, {32, 104}},  {121, "Wingdings", 20.25, {88, 104}},
    {41, "Wingdings", 20.25, {32, 144}}, {63, "Arial Black", 18, {88, 144}},   {91, "Wingdings", 20.25, {32, 184}},
    {253, "Wingdings", 20.25, {88, 184}},
};
struct FlagDef {
    int index;
    QPoint at;
    const char* tip;
};
// The index picks both the flag bitmap (FlagBase + index) and the slot in m_imgLang, so only slots
// 0, 1, 3, 4 and 6 are filled.
constexpr FlagDef kFlags[] = {
    {0, {36, 234}, "Deutsch"}, {1, {68, 234}, "English"}, {4, {100, 234}, "Espa\u00f1ol"},
    {6, {50, 254}, "Fran\u00e7ais"}, {3, {82, 254}, "Italiano"},
};
} // namespace

frmDraw::frmDraw(QWidget* startScreen, DrawPeers peers) : m_peers(std::move(peers))
{
    setWindowTitle(QStringLiteral("Zorbel"));
    setMinimumSize(640, 480);
    // The background picture covers every pixel: Qt need not clear the window first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Restarted at every resize, it fires only once the window has kept one size for half a
    // second.
    m_resizeSettled.setSingleShot(true);
    m_resizeSettled.setInterval(500);
    connect(&m_resizeSettled, &QTimer::timeout, this, [this] {
        // True only when a coarse picture was replaced, so the view is repainted only then.
        if (m_canvas.endResizing())
            m_picBild->update();
        platform::releaseFreedMemory();
    });
    createControls();
    Form_Load(startScreen);
}

frmDraw::~frmDraw() = default;

QWidget* frmDraw::panel() const { return m_picPanel; }

void frmDraw::createControls()
{
    m_lblRahmen = new QWidget(this);
    m_lblRahmen->setAutoFillBackground(true);
    QPalette pal = m_lblRahmen->palette();
    pal.setColor(QPalette::Window, QColor(222, 191, 120));
    m_lblRahmen->setPalette(pal);

    m_picBild = new CanvasView(m_canvas, this);
    connect(m_picBild, &CanvasView::mouseDown, this, &frmDraw::picBild_MouseDown);
    connect(m_picBild, &CanvasView::mouseMove, this, &frmDraw::picBild_MouseMove);
    connect(m_picBild, &CanvasView::mouseUp, this, &frmDraw::picBild_MouseUp);
    // A finger and a stylus draw through the same handlers.
    access::StrokeHooks hooks;
    // The hooks send a left button to the handlers, so a touch or stylus stroke follows the same
    // press/move/release rules as the mouse.
    hooks.press = [this](QPoint at) { picBild_MouseDown(Qt::LeftButton, {}, at); };
    hooks.move = [this](QPoint at) { picBild_MouseMove(Qt::LeftButton, {}, at); };
    hooks.release = [this](QPoint at) { picBild_MouseUp(Qt::LeftButton, {}, at); };
    // Tells the touch and tablet input whether a stroke is in progress.
    hooks.busy = [this] { return PenDown == 1; };
    hooks.erase = [this](bool on) { m_canvas.setErasing(on); };
    new access::TouchInput(m_picBild, hooks);
    new access::TabletInput(m_picBild, hooks);

    m_picPanel = new DrawPanel(this);
    m_picPanel->resize(DrawLayout::kPanelSize.toSize());
    m_picPanel->hide();
    for (int i = 0; i < 10; ++i) {
        const ButtonDef& d = kButtons[i];
        // The index passed here comes back through clickedIndex, so one handler serves all ten
        // buttons.
        auto* b = new VisualButton(i, d.code, QLatin1String(d.font), d.points, m_picPanel);
        b->setGeometry(QRect(d.at, QSize(49, 33)));
        connect(b, &VisualButton::clickedIndex, this, [this](int index) { vbeButton_Click(int16_t(index)); });
        m_vbeButton[size_t(i)] = b;
    }
    for (const FlagDef& f : kFlags) {
        auto* img = new PictureBox(res::id::FlagBase + f.index, f.index, m_picPanel);
        img->setGeometry(QRect(f.at, QSize(32, 20)));
        img->setToolTip(QString::fromUtf8(f.tip));
        img->setCursor(Qt::PointingHandCursor);
        connect(img, &PictureBox::clicked, this, [this](int index) { imgLang_Click(int16_t(index)); });
        m_imgLang[size_t(f.index)] = img;
    }
    // Called only after the buttons and flags exist, because it registers and orders them.
    forAccess();

    for (int i = 0; i < 2; ++i) {
        m_imgLogo[size_t(i)] = new PictureBox(i == 0 ? res::id::PlateGerman : res::id::PlateEnglish, i, this);
        m_imgLogo[size_t(i)]->resize(DrawLayout::kPlateSize.toSize());
        m_imgLogo[size_t(i)]->hide();
    }

    m_lblCopyright = new QLabel(QStringLiteral("\u00a9 2026 Zorbel \u2013 the drawing school for young artists \u2013 "
                                               "www.zorbel.example"),
                                this);
    m_lblCopyright->setFont(fonts::font(QStringLiteral("Times New Roman"), 8.25));
    m_lblCopyright->setStyleSheet(QStringLiteral("color: rgb(64,64,0); background: transparent;"));
    m_lblCopyright->setWordWrap(true);
    m_lblCopyright->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    m_lblCopyright->setFixedWidth(int(DrawLayout::kPanelSize.width()));
    // Width and word wrap are set first, so the height is that of the text wrapped to the panel's
    // width. The layout later reserves room with this height.
    m_lblCopyright->setFixedHeight(m_lblCopyright->heightForWidth(m_lblCopyright->width()));
    m_lblCopyright->hide();

    m_mnuHelp = new QMenu(this);
    m_mnuHilfe = m_mnuHelp->addAction(QString(), this, &frmDraw::mnuHilfe_Click);
    m_mnuHelp->addSeparator();
    m_mnuEmail = m_mnuHelp->addAction(QStringLiteral("E-Mail"), this, &frmDraw::mnuEmail_Click);
    m_mnuHelp->addSeparator();
    m_mnuUeber = m_mnuHelp->addAction(QString(), this, &frmDraw::mnuUeber_Click);
}

// Tab walks the canvas (it starts highest), then the buttons as they are read, then the flags;
// the arrows and Space draw on the canvas through the mouse's own handlers.
void frmDraw::forAccess()
{
    access::window(this, access::Text::DrawWindow);
    for (int i = 0; i < 10; ++i)
        access::button(m_vbeButton[size_t(i)], int16_t(kTips[i]));
    access::canvas(m_picBild, {[this](QPoint at) { picBild_MouseDown(Qt::LeftButton, {}, at); },
                               [this](QPoint at) { picBild_MouseMove(Qt::LeftButton, {}, at); },
                               [this](QPoint at) { picBild_MouseUp(Qt::LeftButton, {}, at); }});
    // The canvas comes before the first button in the tab order; the flags are chained after the
    // last button, one after another.
    access::order({m_picBild, m_vbeButton[0]});
    QWidget* last = m_vbeButton[9];
    for (const FlagDef& f : kFlags) {
        access::pictureButton(m_imgLang[size_t(f.index)], [this, index = f.index] { imgLang_Click(int16_t(index)); });
        access::order({last, m_imgLang[size_t(f.index)]});
        last = m_imgLang[size_t(f.index)];
    }
}

void frmDraw::Form_Load(QWidget* startScreen)
{
    // The start screen may be destroyed while the steps run; the guarded pointer then turns null,
    // and the cursor steps skip it.
    QPointer<QWidget> screen(startScreen);
    Proc p("Form_Load", "frmDraw");
    p(20, [&] {
        if (screen)
            screen->setCursor(Qt::WaitCursor);
    });
    p(50, [&] { Drucker::GetPrinterMargins(MarginLeft, MarginRight, MarginTop, MarginBottom); });
    p(70, [&] {
        if (screen)
            screen->unsetCursor();
    });
    p(80, [&] { m_picBild->setCursor(res::LoadResCursor(res::id::CursorPencil)); });
    // Nothing to undo yet: the button is enabled by the first stroke or loaded picture.
    p(100, [&] { m_vbeButton[1]->setEnabled(false); });
    p(110, [&] {
        // The button is coloured red whenever the sound option is anything other than -1.
        if (Allgemein::Sound != -1)
            m_vbeButton[6]->setForeColor(QColor(255, 0, 0));
    });
    p(120, [&] { m_canvas.setPenColor(basic::vbColor(Allgemein::Color)); });
    p(130, [&] { m_canvas.setPenWidth(Allgemein::Width); });
    p(140, [&] {
        if (screen)
            screen->unsetCursor();
    });
}

void frmDraw::picBild_MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, QPoint at)
{
    Proc p("picBild_MouseDown", "frmDraw");
    // The copy is taken before the dot, so undo brings back the drawing as it was before the whole
    // stroke.
    p(20, [&] { m_canvas.takeUndoCopy(); });
    p(30, [&] {
        if (!m_vbeButton[1]->isEnabled())
            m_vbeButton[1]->setEnabled(true);
    });
    p(70, [&] {
        if (Allgemein::Sound)
            Allgemein::PlayWAV(102);
    });
    p(80, [&] { PenDown = 1; });
    // Only the rectangle the dot changed is repainted.
    p(90, [&] { m_picBild->update(m_canvas.dot(at)); });
}

void frmDraw::picBild_MouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, QPoint at)
{
    // A move with no stroke in progress (the button pressed outside the canvas, or a hover) draws
    // nothing.
    if (PenDown == 1)
        m_picBild->update(m_canvas.lineTo(at));
}

void frmDraw::picBild_MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, QPoint)
{
    // A release with no press before it emits nothing, so listeners hear of a change once per
    // stroke.
    const bool stroke = PenDown == 1;
    PenDown = 0;
    if (stroke)
        emit drawingChanged();
}

void frmDraw::loadPicture(const QImage& picture)
{
    // The undo copy comes before the picture is painted, so undo brings back the drawing that was
    // replaced.
    m_canvas.takeUndoCopy();
    m_vbeButton[1]->setEnabled(true);
    m_canvas.paintPicture(picture);
    m_picBild->update();
    emit drawingChanged();
}

int frmDraw::panelTop() const { return m_picPanel->y(); }

void frmDraw::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    Form_Resize();
}

void frmDraw::Form_Resize()
{
    Proc p("Form_Resize", "frmDraw");
    const QSize client = size();
    DrawLayout layout;
    p(20, [&] {
        // The vector picture is drawn only when the window grows beyond every size it had; the
        // paint stretches it to the window's size, which costs a fraction of drawing the vectors.
        m_background.ensure(QSizeF(client), devicePixelRatioF());
        update();
    });
    // The plate size from the previous layout is fed back in; step 100 stores the new one for the
    // next resize.
    p(30, [&] { layout = DrawLayout::compute(QSizeF(client), m_plateSize, m_lblCopyright->height()); });
    if (p.left())
        return;
    p(40, [&] {
        m_picPanel->move(layout.panel.topLeft().toPoint());
        m_picPanel->setBackground(backgroundPiece(QRect(m_picPanel->pos() + QPoint(150, 0), m_picPanel->size())));
        m_picPanel->show();
    });
    p(70, [&] {
        const QRect r = layout.canvas.toRect();
        m_picBild->setGeometry(r);
        // While the size keeps changing, the canvas is scaled coarsely, and the timer started next
        // smooths it once the resizing stops.
        m_canvas.resize(r.size());
        m_resizeSettled.start();
        m_picBild->update();
    });
    p(80, [&] { m_lblRahmen->setGeometry(layout.frame.toRect()); });
    // The pen colour is read again from the option on every resize.
    p(90, [&] { m_canvas.setPenColor(basic::vbColor(Allgemein::Color)); });
    p(100, [&] {
        m_plateSize = layout.plateSize;
        for (PictureBox* logo : m_imgLogo)
            logo->setGeometry(QRectF(QPointF(layout.plateLeft, layout.plateTop), m_plateSize).toRect());
    });
    p(110, [&] {
        m_lblCopyright->move(layout.copyright.toPoint());
        m_lblCopyright->show();
    });
    p(120, [&] { m_peers.showPreview(); });
    p(130, [&] {
        if (Allgemein::CShow)
            m_peers.showColor();
    });
}

void frmDraw::paintBackground(QPainter& p) const { m_background.paint(p, QSizeF(size())); }

QImage frmDraw::backgroundPiece(QRect r) const
{
    const qreal dpr = devicePixelRatioF();
    // The image holds device pixels, so that it stays sharp at a high pixel ratio; it is filled
    // with the window colour first, so any part the background leaves uncovered is not left
    // undefined.
    QImage piece((QSizeF(r.size()) * dpr).toSize(), QImage::Format_RGB32);
    piece.setDevicePixelRatio(dpr);
    piece.fill(palette().window().color());
    QPainter p(&piece);
    // The window's coordinates are shifted so that the top-left of r lands at the image's origin.
    p.translate(-r.topLeft());
    paintBackground(p);
    return piece;
}

void frmDraw::paintEvent(QPaintEvent*)
{
    // Painted within the region that needs it: the painter clips to it.
    QPainter p(this);
    // With the opaque-paint attribute Qt does not clear the window, so without a background
    // picture it is filled here.
    if (m_background.isNull())
        p.fillRect(rect(), palette().window());
    else
        paintBackground(p);
}

// The texts are in place before the window is first seen, even before it is activated.
void frmDraw::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    Sprache();
}

void frmDraw::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // Only the activation that makes this window active triggers the texts, not the one that
    // deactivates it.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        Sprache();
}

// Closing through the window system is the End command: the question, then the orderly end
// that saves the options.
void frmDraw::closeEvent(QCloseEvent* e)
{
    // Once m_ending is set, the close goes through; before then the close is refused and the End
    // command runs instead.
    if (m_ending) {
        e->accept();
        return;
    }
    e->ignore();
    Proc p("vbeButton_Click", "frmDraw");
    endCommand(p);
}

} // namespace zorbel
