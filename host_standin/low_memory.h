// Memory the stand-in hands over by address, in the 4-byte fields of the host's records: the
// run-time record (object record +6), the two services (run-time record +800/+804) and the text
// parameters. In 32-bit builds every address fits and plain allocation serves. The 64-bit build of
// the routines over the stand-in (x86-64 Linux, CHRONOMARK_LOW_HOST_ADDRESSES) links its programs
// without position independence, so that code and static data (the services, the routines' text
// buffers) lie low, and maps what the stand-in allocates for the routines below 2 GiB (MAP_32BIT).
// An address that does not fit stops the program with a message: none is ever cut short.
#ifndef CHRONOMARK_HOST_STANDIN_LOW_MEMORY_H
#define CHRONOMARK_HOST_STANDIN_LOW_MEMORY_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#if defined(CHRONOMARK_LOW_HOST_ADDRESSES)
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#if !defined(MAP_32BIT)
#error "the 64-bit host stand-in maps memory below 2 GiB with MAP_32BIT (x86-64 Linux)"
#endif
#endif

namespace chronomark {

#if defined(CHRONOMARK_LOW_HOST_ADDRESSES)

// An address as a 4-byte field of the host's records holds it.
inline std::uint32_t HostAddress(std::uintptr_t address, const char* what) {
  if (address > 0xFFFFFFFFu) {
    std::fprintf(stderr,
                 "host stand-in: %s is at 0x%llx, beyond the host's 4-byte address fields (the "
                 "program must be linked with -no-pie)\n",
                 what, static_cast<unsigned long long>(address));
    std::abort();
  }
  return static_cast<std::uint32_t>(address);
}

// `size` zero-filled bytes mapped below 2 GiB, the last `guard` of them inaccessible.
inline unsigned char* MapLow(std::size_t size, std::size_t guard, const char* what) {
  void* base =
      mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_32BIT, -1, 0);
  auto* bytes = static_cast<unsigned char*>(base);
  if (base == MAP_FAILED || (guard != 0 && mprotect(bytes + size - guard, guard, PROT_NONE) != 0)) {
    std::fprintf(stderr, "host stand-in: cannot map %s below 2 GiB: %s\n", what,
                 std::strerror(errno));
    std::abort();
  }
  HostAddress(reinterpret_cast<std::uintptr_t>(bytes) + size - 1, what);  // its last byte too
  return bytes;
}

struct LowBytesRelease {
  std::size_t size = 0;
  void operator()(unsigned char* bytes) const { munmap(bytes, size); }
};
using LowBytes = std::unique_ptr<unsigned char[], LowBytesRelease>;

// Zero-filled bytes the host's records point to, such as the run-time record.
inline LowBytes NewLowBytes(std::size_t size, const char* what) {
  return LowBytes(MapLow(size, 0, what), LowBytesRelease{size});
}

// The text parameters handed to one routine, each valid until this is destroyed. Each is a copy
// in a mapping of its own whose last page is inaccessible, its terminator right before that page:
// a routine that reads past the end of a text faults, which AddressSanitizer, blind to such a
// mapping, would not report. The mappings are linked through their first bytes, so that handing
// out a text allocates nothing from the heap.
class HandedTexts {
 public:
  HandedTexts() = default;
  HandedTexts(const HandedTexts&) = delete;
  HandedTexts& operator=(const HandedTexts&) = delete;
  ~HandedTexts() {
    while (last_ != nullptr) {
      Mapping* m = last_;
      last_ = m->previous;
      munmap(m, m->size);
    }
  }

  // The address of a copy of `text`, as the host passes it.
  std::uint32_t Hand(const std::string& text) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t length = text.size() + 1;
    const std::size_t readable = (sizeof(Mapping) + length + page - 1) / page * page;
    unsigned char* bytes = MapLow(readable + page, page, "a text parameter");
    last_ = new (bytes) Mapping{last_, readable + page};
    unsigned char* copy = bytes + readable - length;
    std::memcpy(copy, text.c_str(), length);
    return HostAddress(reinterpret_cast<std::uintptr_t>(copy), "a text parameter");
  }

 private:
  struct Mapping {
    Mapping* previous;
    std::size_t size;
  };
  Mapping* last_ = nullptr;
};

#else  // 32-bit builds

inline std::uint32_t HostAddress(std::uintptr_t address, const char*) {
  return static_cast<std::uint32_t>(address);
}

using LowBytes = std::unique_ptr<unsigned char[]>;

inline LowBytes NewLowBytes(std::size_t size, const char*) {
  return LowBytes(new unsigned char[size]());
}

// The text parameters' own strings serve.
class HandedTexts {
 public:
  static std::uint32_t Hand(const std::string& text) {
    return HostAddress(reinterpret_cast<std::uintptr_t>(text.c_str()), "a text parameter");
  }
};

#endif

}  // namespace chronomark

#endif  // CHRONOMARK_HOST_STANDIN_LOW_MEMORY_H
