/*
 * Registers the company profile and users screens with the screen registry during static
 * initialisation.
 */
#include "shell/screens/registerscreens.h"

#include "shell/screens/editcompanyprofile.h"
#include "shell/screens/frmcreatuser.h"
#include "shell/screens/screenregistry.h"

namespace bahi {

bool registerAdministrationScreens() {
    registerScreen(QStringLiteral("EditCompanyprofile"), [](QWidget* parent) -> std::unique_ptr<QDialog> {
        return std::make_unique<EditCompanyprofile>(parent);
    });
    registerScreen(QStringLiteral("frmcreatuser"), &makeUsersScreen);
    return true;
}

namespace {
// Exists only so that linking this object runs the registration.
[[maybe_unused]] const bool registered = registerAdministrationScreens();
}

}  // namespace bahi
