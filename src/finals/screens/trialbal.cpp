/*
 * Menu of the trial-balance screens. Each button builds its screen on the stack as a child of this
 * dialog and shows it modally, so the screen is destroyed once its handler returns. Group and
 * Alphabetical open the same TrialBalGroupWise screen. They differ only in the global
 * TrialGroupWise flag they set first, which that screen reads when it builds its rows and picks
 * its template.
 */
#include "finals/screens/trialbal.h"

#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "finals/screens/finalskit.h"
#include "finals/screens/frmtrialgroupwise.h"
#include "finals/screens/trialbalconsol.h"
#include "finals/screens/trialbalgroupwise.h"
#include "platform/screens/screens.h"
#include "shell/screens/screenregistry.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace bahi {

TrialBal::TrialBal(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TrialBal"));
    setWindowTitle(QString());
    setBackColor(this, QColor(192, 255, 255));
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    // Gives every menu button the same font and background colour before it is stored.
    auto button = [this, layout](const char* name, const QString& caption) {
        QPushButton* b = addMenuButton(this, layout, name, caption);
        b->setFont(QFont(QStringLiteral("Verdana"), 9));
        setBackColor(b, QColor(202, 225, 251));
        b->setAutoFillBackground(true);
        return b;
    };
    detail = button("detail", QStringLiteral("Detail"));
    frmsummary = button("frmsummary", QStringLiteral("&Summary"));
    group = button("group", QStringLiteral("Group"));
    alphabetical = button("alphabetical", QStringLiteral("Alphabetical"));
    exit = button("exit", QStringLiteral("Exit"));
    resize(240, 230);

    noAutoDefaultUnder(this);
    for (QPushButton* b : {detail, frmsummary, group, alphabetical, exit}) pressOnEnter(b);
    connect(detail, &QPushButton::clicked, this, [this] { detail_Click(); });
    connect(frmsummary, &QPushButton::clicked, this, [this] { frmsummary_Click(); });
    connect(group, &QPushButton::clicked, this, [this] { group_Click(); });
    connect(alphabetical, &QPushButton::clicked, this, [this] { alphabetical_Click(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

void TrialBal::detail_Click() {
    TrialBalConsol screen(this);
    showModal(screen);
}

void TrialBal::frmsummary_Click() {
    frmTrialGroupWise screen(this);
    showModal(screen);
}

void TrialBal::group_Click() {
    // Set before the screen is built and still set while it is shown, since TrialBalGroupWise
    // reads the flag each time it prints.
    TrialGroupWise = true;
    TrialBalGroupWise screen(this);
    showModal(screen);
}

void TrialBal::alphabetical_Click() {
    TrialGroupWise = false;
    TrialBalGroupWise screen(this);
    showModal(screen);
}

}  // namespace bahi

BAHI_REGISTER_SCREEN("TrialBal", bahi::TrialBal)
