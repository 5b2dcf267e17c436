#include "tests/module/stack_checked_call.h"

static_assert(sizeof(void*) == 4, "a 32-bit x86 helper");

// chronomark_stack_checked_call(entry, arguments, count, balance), caller-cleaned: pushes
// arguments[count-1] ... arguments[0] onto a 16-byte aligned stack, calls entry and stores in
// *balance the stack pointer after the call minus the one before the pushes. It keeps its own
// copy of the stack pointer in a callee-saved register, so an unbalanced callee cannot derail it.
extern "C" std::uint32_t ChronomarkStackCheckedCall(
    const void* entry, const std::uint32_t* arguments, std::uint32_t count,
    std::int32_t* balance) __asm__("chronomark_stack_checked_call");

__asm__(R"(
  .text
  .globl chronomark_stack_checked_call
chronomark_stack_checked_call:
  pushl %ebp
  movl %esp, %ebp
  pushl %esi
  pushl %edi
  pushl %ebx
  movl 12(%ebp), %esi
  movl 16(%ebp), %ecx
  movl %ecx, %eax
  shll $2, %eax
  movl %esp, %edx
  subl %eax, %edx
  andl $-16, %edx
  addl %eax, %edx
  movl %edx, %esp
  movl %esp, %edi
1:
  testl %ecx, %ecx
  jz 2f
  decl %ecx
  pushl (%esi,%ecx,4)
  jmp 1b
2:
  call *8(%ebp)
  movl %esp, %ecx
  subl %edi, %ecx
  movl 20(%ebp), %edx
  movl %ecx, (%edx)
  leal -12(%ebp), %esp
  popl %ebx
  popl %edi
  popl %esi
  popl %ebp
  ret
)");

namespace chronomark::testing {

CheckedCallResult StackCheckedCall(const void* entry, const std::vector<std::uint32_t>& arguments) {
  CheckedCallResult result{};
  result.eax = ChronomarkStackCheckedCall(
      entry, arguments.data(), static_cast<std::uint32_t>(arguments.size()), &result.stackBalance);
  return result;
}

}  // namespace chronomark::testing
