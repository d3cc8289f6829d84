#pragma once
// The register administration screens that the main menu opens by name: the company profile
// ("EditCompanyprofile", install page) and the users screen ("frmcreatuser", option page).

namespace bahi {

// Registers both with the screen registry. It runs by itself when this file's object is
// linked; calling it again changes nothing. Returns true.
bool registerAdministrationScreens();

}  // namespace bahi
