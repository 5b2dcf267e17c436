// The routine tables the registration record points the host at. They are module-wide constants
// that live as long as the library is loaded: the object's 28 expressions in slot order, each
// table closed by a zero entry; the object has no conditions and no actions.
#ifndef CHRONOMARK_MODULE_EXPRESSION_TABLE_H
#define CHRONOMARK_MODULE_EXPRESSION_TABLE_H

#include <array>
#include <cstddef>
#include <cstdint>

#include "module/expression_list.h"
#include "module/host_interface.h"

namespace chronomark {

// Condition and action routines are never called; only the tables' zero entries are read.
using HostRoutine = void (*)();

// Slot k holds the routine the host calls to evaluate expression k; entry 28 is zero.
extern const std::array<ExpressionRoutine, ExpressionCount + 1> ExpressionTable;
extern const HostRoutine ConditionTable[1];
extern const HostRoutine ActionTable[1];

}  // namespace chronomark

#endif  // CHRONOMARK_MODULE_EXPRESSION_TABLE_H
