// Windows reads no zone names (the module gives UTC for them), so there are none to offer.
#include "tools/chronomark/zone/zone_names.h"

namespace chronomark::tool {

std::vector<ZoneName> ListZoneNames(std::string_view) {
  return {};
}

}  // namespace chronomark::tool
