// Each object's one-entry cache of a conversion.
#include "core/time_core.h"

namespace chronomark {

// A failed conversion leaves the cache as it was. t must not be InvalidTime, the key of an empty
// cache.
bool ResolveFields(ObjectRecord& record, TimeValue t, CalendarFields& out) {
  CalendarCache& cache = record.cache;
  if (t == cache.key) {
    out = cache.fields;
    return true;
  }
  if (!ToLocalFields(t, out)) return false;
  cache.fields = out;
  cache.key = t;
  return true;
}

// Leaves the record unchanged: a miss converts without storing.
bool PeekFields(const ObjectRecord& record, TimeValue t, CalendarFields& out) {
  if (t == record.cache.key) {
    out = record.cache.fields;
    return true;
  }
  return ToLocalFields(t, out);
}

// The caller must pass the fields that v converts to.
void StoreResult(ObjectRecord& record, const CalendarFields& fields, TimeValue v) {
  record.cache.fields = fields;
  record.cache.key = v;
}

// The old fields stay but no longer count.
void MarkCacheEmpty(ObjectRecord& record) { record.cache.key = InvalidTime; }

}  // namespace chronomark
