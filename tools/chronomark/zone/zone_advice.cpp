#include "tools/chronomark/zone/zone_advice.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <vector>

#include "tools/chronomark/wording/edit_distance.h"
#include "tools/chronomark/zone/tz_names.h"

namespace chronomark::tool {
namespace {

constexpr std::size_t kMaxNear = 5;       // names offered as near
constexpr std::size_t kNamesPerRule = 3;  // names shown for each rule of an abbreviation
constexpr std::size_t kRulesShown = 4;    // rules shown for an abbreviation
constexpr std::string_view kExampleRule = "CET-1CEST,M3.5.0,M10.5.0/3";

bool IsBlank(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A letter, or a byte of a character beyond ASCII: what words are made of ("Berlin, Germany").
bool IsWordByte(char c) {
  return IsLetter(c) || static_cast<unsigned char>(c) >= 0x80;
}

// The value as a reader means it: without a leading ':' and the blanks around it, spaces as '_'.
std::string ReaderKey(std::string_view tz) {
  if (tz.starts_with(':')) tz.remove_prefix(1);
  while (!tz.empty() && IsBlank(tz.front())) tz.remove_prefix(1);
  while (!tz.empty() && IsBlank(tz.back())) tz.remove_suffix(1);
  std::string key(tz);
  std::replace(key.begin(), key.end(), ' ', '_');
  return key;
}

std::string_view LastPart(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

// Names of their own before links, the names most linked to first, then in byte order.
bool Preferred(const ZoneName* a, const ZoneName* b) {
  const bool aLink = !a->target.empty();
  const bool bLink = !b->target.empty();
  if (aLink != bLink) return bLink;
  if (a->linkedFrom != b->linkedFrom) return a->linkedFrom > b->linkedFrom;
  return a->name < b->name;
}

// Of an abbreviation, all letters: the arm for a byte past 'z' is for no input.
std::string Upper(std::string_view s) {
  std::string upper(s);
  for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return upper;
}

// Appended a piece at a time: GCC 12 warns, wrongly, of an overlapping copy in "\"" + text.
std::string Quoted(std::string_view s) {
  std::string text(1, '"');
  text += s;
  text += '"';
  return text;
}

std::string Joined(const std::vector<const ZoneName*>& names, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count && i < names.size(); ++i) {
    if (i != 0) text += ", ";
    text += names[i]->name;
  }
  return text;
}

std::string PickOne(std::string_view rule) {
  return ". Pick one, write a TZ rule such as " + std::string(rule) + ", " +
         std::string(kAdviceEnd);
}

// How far `key` is from the name `zone`: its last part against the zone's, the whole against the
// whole when it has parts; 1 when one word of its last part is the zone's last part (a zone's
// last part has no spaces or commas, "New_York" is a word of its own).
std::size_t Distance(std::string_view key, std::string_view zone) {
  const std::string_view last = LastPart(key);
  const std::string_view zoneLast = LastPart(zone);
  std::size_t d = EditDistance(last, zoneLast, true);
  if (last.size() != key.size()) d = std::min(d, EditDistance(key, zone, true));
  for (std::size_t start = 0; start < last.size();) {
    std::size_t end = start;
    while (end < last.size() && IsWordByte(last[end])) ++end;
    const std::string_view word = last.substr(start, end - start);
    if (!word.empty() && word.size() < last.size() && EqualsIgnoringCase(word, zoneLast)) {
      d = std::min<std::size_t>(d, 1);
    }
    start = end + 1;
  }
  return d;
}

// The names nearest to `key`, within a quarter of its last part's length (at least 1).
std::vector<const ZoneName*> NearestNames(std::string_view key, std::span<const ZoneName> zones) {
  const std::size_t limit = std::max<std::size_t>(1, LastPart(key).size() / 4);
  std::size_t best = limit;
  std::vector<const ZoneName*> near;
  for (const ZoneName& zone : zones) {
    const std::size_t d = Distance(key, zone.name);
    if (d < best) {
      near.clear();
      best = d;
    }
    if (d == best) near.push_back(&zone);
  }
  std::sort(near.begin(), near.end(), Preferred);
  return near;
}

bool UsesAbbreviation(std::string_view rule, std::string_view abbreviation) {
  return EqualsIgnoringCase(rule.substr(0, NameLength(rule)), abbreviation) ||
         EqualsIgnoringCase(DaylightName(rule), abbreviation);
}

// The zones whose rules name `abbreviation`, by rule: the rules with the most names of their own
// first.
std::vector<std::vector<const ZoneName*>> ZonesUsing(std::string_view abbreviation,
                                                     std::span<const ZoneName> zones) {
  std::map<std::string_view, std::vector<const ZoneName*>> byRule;
  for (const ZoneName& zone : zones) {
    if (UsesAbbreviation(zone.rule, abbreviation)) byRule[zone.rule].push_back(&zone);
  }
  std::vector<std::vector<const ZoneName*>> groups;
  for (auto& [rule, names] : byRule) {
    std::sort(names.begin(), names.end(), Preferred);
    groups.push_back(std::move(names));
  }
  const auto own = [](const std::vector<const ZoneName*>& g) {
    return std::count_if(g.begin(), g.end(), [](const ZoneName* z) { return z->target.empty(); });
  };
  std::stable_sort(groups.begin(), groups.end(),
                   [&own](const auto& a, const auto& b) { return own(a) > own(b); });
  return groups;
}

std::string AbbreviationAdvice(std::string_view key, std::span<const ZoneName> zones) {
  const std::vector<std::vector<const ZoneName*>> groups = ZonesUsing(key, zones);
  if (groups.empty()) {
    const std::string name(key);
    return Quoted(key) +
           " is an abbreviation that no zone uses, and abbreviations are not zone "
           "names. A TZ rule gives the abbreviation its offset, written west of UTC: " +
           name + "-1 is UTC+01:00, " + name +
           "5 is UTC-05:00. Write one, pick a zone name such as "
           "Europe/Berlin, " +
           std::string(kAdviceEnd);
  }
  std::string text = Quoted(key) +
                     " is an abbreviation, and abbreviations are not zone names; "
                     "zones that use " +
                     Upper(key) + ": ";
  std::size_t shown = 0;
  std::size_t all = 0;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    all += groups[g].size();
    if (g >= kRulesShown) continue;
    if (g != 0) text += "; ";
    text += Joined(groups[g], kNamesPerRule) + " (" + groups[g].front()->rule + ")";
    shown += std::min(kNamesPerRule, groups[g].size());
  }
  if (all > shown) text += " and " + std::to_string(all - shown) + " more";
  return text + PickOne(groups.front().front()->rule);
}

bool IsAbbreviationLike(std::string_view key, std::span<const ZoneName> zones) {
  if (key.size() < 3 || key.size() > 6 || !std::all_of(key.begin(), key.end(), IsLetter)) {
    return false;
  }
  // All letters by now: the arm for a byte past 'z' is for no input.
  if (std::none_of(key.begin(), key.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
    return true;
  }
  return std::any_of(zones.begin(), zones.end(),
                     [key](const ZoneName& z) { return UsesAbbreviation(z.rule, key); });
}

}  // namespace

bool WantsZoneAdvice(std::string_view tz, const ZoneReading& r) {
  if (r.source != ZoneReading::Source::Utc) return false;
  if (r.why != ZoneReading::UtcReason::TzNotUnderstood &&
      r.why != ZoneReading::UtcReason::NoZoneinfoFile &&
      r.why != ZoneReading::UtcReason::ZoneFileIsDirectory) {
    return false;
  }
  const std::string key = ReaderKey(tz);
  const bool printable = std::none_of(key.begin(), key.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
  });
  return !key.empty() && key.size() <= kMaxZoneNameLength && printable && key.front() != '/' &&
         !StartsAsPosixTz(key);
}

std::string ZoneAdvice(std::string_view tz, std::span<const ZoneName> zones) {
  const std::string key = ReaderKey(tz);
  const bool named = std::any_of(zones.begin(), zones.end(), [&key](const ZoneName& z) {
    return EqualsIgnoringCase(z.name, key);
  });
  if (!named && IsAbbreviationLike(key, zones)) return AbbreviationAdvice(key, zones);
  const std::vector<const ZoneName*> near = NearestNames(key, zones);
  const std::string value = Quoted(tz);
  if (near.empty()) {
    return value +
           " names no zone, and no zone name is near it. Pick a zone name such as "
           "Europe/Berlin (the names are the files under " +
           std::string(kZoneinfoDirectory) + "), write a TZ rule such as " +
           std::string(kExampleRule) + ", " + std::string(kAdviceEnd);
  }
  std::string text = value + " names no zone; zone names near it: " + Joined(near, kMaxNear);
  if (near.size() > kMaxNear) text += " and " + std::to_string(near.size() - kMaxNear) + " more";
  return text + PickOne(kExampleRule);
}

}  // namespace chronomark::tool
