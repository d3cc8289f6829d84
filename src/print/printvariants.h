#pragma once
// How each report screen answers a failed formatted print. Every screen runs the same steps
// (prepare the data, set up the report, preview) and, when they fail, reacts by its variant:
//
//   failure                        A        B        C                    D       E       F
//   data file busy                 retry    retry    retry                silent  retry   silent
//   no rows / template missing     message  message  "Records Not Found"  silent  retry   silent
//     or unusable
//   printer failed                 message  silent   silent               message retry   message
//   anything else                  silent   silent   silent               silent  retry   silent
//
// "retry" runs the preparation and the print once more; when that fails as well, the user is
// told what failed (a second retry never happens). "message" shows the failure's own text.
// None is the handling of a screen without a variant of its own: every failure is told.

#include "platform/reporttemplate.h"

namespace bahi {

enum class PrintErrorVariant { A, B, C, D, E, F, None };
enum class PrintOutcome { Retry, ShowOwnText, ShowRecordsNotFound, Silent };

PrintOutcome printErrorOutcome(PrintErrorVariant variant, ReportFailure failure, bool afterRetry);

}  // namespace bahi
