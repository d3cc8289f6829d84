#pragma once
// The formatted print of a report screen. The screen prepares its work table or view
// (reportdata.h), then sets the report control up and starts it:
//
//   ReportControl cr;
//   cr.ReportFileName = programFile(QStringLiteral("cashbook.rpt"));
//   cr.DataFiles = {programFile(DataFileName)};
//   cr.WindowState = 2;
//   cr.Formulas = {{QStringLiteral("frdt"), dmyText(from)}, {QStringLiteral("compname"), CompanyName}};
//   cr.Action = 1;
//
// Action 1 reads the template from the program folder, reads its rows from the data file,
// lays out the pages and shows them in a print preview, from which the user prints or saves a
// PDF. It returns when the preview is closed, and throws ReportError when the print fails;
// runReportPrint() wraps the preparation and the print in the screen's failure handling.

#include "platform/reportfill.h"
#include "print/printvariants.h"

#include <QStringList>

#include <functional>

namespace bahi {

class ReportControl {
public:
    ReportControl() = default;
    ReportControl(const ReportControl& other);
    ReportControl& operator=(const ReportControl& other);

    QString ReportFileName;   // the template: a name, or the program folder and the name
    QStringList DataFiles;    // element 0: the data file to read; none: the run's data file
    int WindowState = 0;      // 0 normal, 1 minimised, 2 maximised preview
    ReportFormulas Formulas;  // in the order the report lists them
    // Read the rows again from the data file each time the preview is drawn anew (a change of
    // page set-up, a print), so that what is printed is what the data file holds at that
    // moment. The cash books set it.
    bool FreshData = false;

    // 1: produce the report now. Other values do nothing. Throws ReportError.
    void setAction(short action);

    // The Action setting: `cr.Action = 1;` produces the report now, as setAction(1) does. It
    // reads back the last value set.
    class ActionSetting {
    public:
        ActionSetting& operator=(short action);
        operator short() const { return value_; }
        ActionSetting(const ActionSetting&) = delete;
        ActionSetting& operator=(const ActionSetting&) = delete;

    private:
        friend class ReportControl;
        explicit ActionSetting(ReportControl* owner, short value = 0) : owner_(owner), value_(value) {}
        ReportControl* owner_;
        short value_;
    };
    ActionSetting Action{this};

    // The pages of the last print, as text lines, and the page length they were laid out for.
    const QList<ReportPage>& pages() const { return pages_; }
    int pageLength() const { return pageLength_; }

private:
    void fill();
    QList<ReportPage> pages_;
    int pageLength_ = 0;
    QString printError_;  // what went wrong when the preview printed, empty when nothing did
};

// Steps 2 to 5 of a formatted print with the screen's failure handling (printvariants.h):
// prepare() fills the work table or re-creates the view, print() sets up the report control
// and its Action. A failure is answered by the variant: the preparation and the print once
// more, a message titled "Warning ...", "Records Not Found" titled "Warning..", or nothing.
// The prepared data stay in the data file either way. True when the preview was shown.
bool runReportPrint(PrintErrorVariant variant, const std::function<void()>& prepare,
                    const std::function<void()>& print);

}  // namespace bahi
