// Why a call gave its result, in words a game author reads. For one evaluation of an expression:
// the answer first (what the result is and why, in one to three sentences), then the steps that
// led there, for whoever asks for them. Every fact is one a routine or the core decided and
// returned as data (expressions/calendar_count.h, expressions/exact_sum.h, core's
// WallTimeReading); the words come from the message table (explain/messages.h).
//
//   AddMonths(1706659200, 1)   (TZ=UTC0)
//     31 January 2024 00:00 + 1 month is 31 February 2024, which does not exist, so it rolls
//     over to 2 March 2024.
//     You get 1709337600 (Saturday 2 March 2024 00:00:00 UTC): 31 days later than t.
#ifndef CHRONOMARK_TOOLS_CHRONOMARK_EXPLAIN_EXPLANATION_H
#define CHRONOMARK_TOOLS_CHRONOMARK_EXPLAIN_EXPLANATION_H

#include "tools/chronomark/explain/call.h"

namespace chronomark::tool {

CallExplanation ExplainCall(const CallInput& call);

}  // namespace chronomark::tool

#endif  // CHRONOMARK_TOOLS_CHRONOMARK_EXPLAIN_EXPLANATION_H
