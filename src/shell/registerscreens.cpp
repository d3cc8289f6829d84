/*
 * Registers the two administration screens under their names with the screen registry while static
 * objects are initialised, through the constant below.
 */
#include "shell/registerscreens.h"

#include "shell/EditCompanyprofile.h"
#include "shell/frmcreatuser.h"
#include "shell/screenregistry.h"

namespace bahi {

bool registerAdministrationScreens() {
    registerScreen(QStringLiteral("EditCompanyprofile"),
                   [](QWidget* parent) -> std::unique_ptr<QDialog> { return std::make_unique<EditCompanyprofile>(parent); });
    registerScreen(QStringLiteral("frmcreatuser"), &makeUsersScreen);
    return true;
}

namespace {
// Initialising this constant runs the registration; its value is never read.
[[maybe_unused]] const bool registered = registerAdministrationScreens();
}

}  // namespace bahi
