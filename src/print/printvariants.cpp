/*
 * Turns a failed report print into the screen's reaction in two steps. columnOf sorts the failure
 * into one of four columns, and firstOutcome reads the variant's answer for that column.
 * printErrorOutcome then turns a Retry on the second pass into the failure's own message, so a
 * print is retried at most once.
 */
#include "print/printvariants.h"

namespace bahi {

namespace {

enum class Column { Busy, NoReport, Printer, Other };

Column columnOf(ReportFailure failure) {
    switch (failure) {
    case ReportFailure::DataBusy: return Column::Busy;
    case ReportFailure::NoRows:
    case ReportFailure::TemplateMissing:
    case ReportFailure::TemplateInvalid: return Column::NoReport;
    case ReportFailure::PrinterFailed: return Column::Printer;
    case ReportFailure::Other: return Column::Other;
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer.
    return Column::Other;
}

PrintOutcome firstOutcome(PrintErrorVariant variant, Column column) {
    using O = PrintOutcome;
    switch (variant) {
    case PrintErrorVariant::A:
        return column == Column::Busy ? O::Retry : column == Column::Other ? O::Silent : O::ShowOwnText;
    case PrintErrorVariant::B:
        return column == Column::Busy ? O::Retry : column == Column::NoReport ? O::ShowOwnText : O::Silent;
    case PrintErrorVariant::C:
        return column == Column::Busy ? O::Retry : column == Column::NoReport ? O::ShowRecordsNotFound : O::Silent;
    case PrintErrorVariant::D:
    case PrintErrorVariant::F: return column == Column::Printer ? O::ShowOwnText : O::Silent;
    case PrintErrorVariant::E: return O::Retry;
    case PrintErrorVariant::None: return O::ShowOwnText;
    }
    return O::Silent;
}

}  // namespace

PrintOutcome printErrorOutcome(PrintErrorVariant variant, ReportFailure failure, bool afterRetry) {
    const PrintOutcome outcome = firstOutcome(variant, columnOf(failure));
    // Example: variant E with a busy data file answers Retry on the first pass; with afterRetry
    // set, the same failure gives ShowOwnText.
    if (outcome == PrintOutcome::Retry && afterRetry) return PrintOutcome::ShowOwnText;
    return outcome;
}

}  // namespace bahi
