#pragma once
// The paged text prints of the program, each as a fixture the page-length check fills
// (support/pagelength.h): its page length as the report counts its lines, the rows that add
// to that count, and what its page break writes.

#include "support/fixture.h"
#include "support/pagelength.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace bahi::test {

struct PageCase {
    const char* name;
    std::function<PagedPrint()> make;
};

QList<PageCase> registerPages();
QList<PageCase> ledgerPages();
QList<PageCase> finalsPages();
QList<PageCase> vatPages();
QList<PageCase> stockPages();

// A program folder made anew for each fixture of a case (copies share the folder).
class FreshFolder {
public:
    void renew() {
        folder_->reset();
        folder_->emplace();
    }

private:
    std::shared_ptr<std::optional<ProgramFolder>> folder_ = std::make_shared<std::optional<ProgramFolder>>();
};

// The period of the prints: the year 2007-08.
inline const QDate kFrom(2007, 4, 1);
inline const QDate kTo(2008, 3, 31);

// The lines of a print ended by CR LF; the last one open when `endsOpen`.
QString crlfText(const QStringList& lines, bool endsOpen = true);
// n CR LF line ends.
QString lineEnds(int n);

}  // namespace bahi::test
