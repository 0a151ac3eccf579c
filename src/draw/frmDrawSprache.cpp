// The drawing window's texts, its language flags and its help menu.
#include "controls/PictureBox.h"
#include "controls/VisualButton.h"
#include "core/Allgemein.h"
#include "core/AppInfo.h"
#include "core/HelpFile.h"
#include "core/Platform.h"
#include "core/failure/Failure.h"
#include "frmDraw.h"
#include <QAction>
#include <QMenu>

namespace zorbel {

namespace {
// The same lookup as for the commands: the current language base plus the id.
QString text(int id) { return Allgemein::GetLang(int16_t(Allgemein::Sprache + id)); }
} // namespace

// Relabels everything from the current base: button tips from kTips, the help menu, the template
// window's tips through the peer, then the logos and the flag marks; the ten tips take steps 30 to
// 120 and the nine preview tips steps 170 to 250.
void frmDraw::Sprache()
{
    Proc p("Sprache", "frmDraw");
    for (int i = 0; i < 10; ++i)
        p(30 + 10 * i, [&] { m_vbeButton[size_t(i)]->setToolTip(text(kTips[i])); });
    p(130, [&] { m_mnuHelp->setTitle(text(120)); });
    p(140, [&] { m_mnuHilfe->setText(text(121)); });
    p(160, [&] { m_mnuUeber->setText(text(113)); });
    for (int i = 0; i < 9; ++i)
        p(170 + 10 * i, [&] { m_peers.setPreviewTip(i, kPreviewTips[i] ? text(kPreviewTips[i]) : QStringLiteral("OK")); });
    bool german = false;
    // Base 0 shows the first logo, any other base shows the second.
    p(260, [&] { german = Allgemein::Sprache == 0; });
    if (german) {
        p(270, [&] { m_imgLogo[0]->setVisible(true); });
        p(280, [&] { m_imgLogo[1]->setVisible(false); });
    } else {
        p(300, [&] { m_imgLogo[0]->setVisible(false); });
        p(310, [&] { m_imgLogo[1]->setVisible(true); });
    }
    p(320, [&] {
        // A flag is marked when its index times 1000 equals the base, so base 2000 marks flag 2;
        // empty slots are skipped.
        for (PictureBox* f : m_imgLang)
            if (f)
                f->setMarked(f->index() * 1000 == Allgemein::Sprache);
    });
}

void frmDraw::imgLang_Click(int16_t index)
{
    Proc p("imgLang_Click", "frmDraw");
    p(20, [] {
        if (Allgemein::Sound)
            Allgemein::PlayWAV(101);
    });
    // Clicking the flag already chosen plays the click only: nothing is saved and nothing is
    // relabelled.
    if (index * 1000 == Allgemein::Sprache)
        return;
    // The new base is stored and saved first, then every text is applied again from it: flag 3
    // gives base 3000.
    p(40, [&] { Allgemein::Sprache = int16_t(index * 1000); });
    p(50, [] { Allgemein::SaveLanguage(); });
    p(60, [&] { Sprache(); });
}

void frmDraw::mnuHilfe_Click()
{
    // A missing page would only make the desktop show an error the child cannot read; without a
    // browser the parent learns where the help is.
    const QString page = help::page(Allgemein::Sprache);
    if (page.isEmpty())
        return;
    Proc p("mnuHilfe_Click", "frmDraw");
    p(10, [&] { platform::openOrFail(page); });
}

void frmDraw::mnuEmail_Click()
{
    Proc p("mnuEmail_Click", "frmDraw");
    p(10, [] {
        // The subject line is the program title.
        platform::openOrFail(QStringLiteral("mailto:") + app::kSupportMail + QStringLiteral("?Subject=") + app::kTitle);
    });
}

void frmDraw::mnuUeber_Click() { m_peers.showAbout(); }

} // namespace zorbel
