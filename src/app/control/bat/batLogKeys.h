// The keys of a battle-log line's records: the detail and the target that an engine hands
// to addTbTextMSg and that the screens' log lines read. One set for every engine and
// screen, so what one writes the other finds.
#pragma once

namespace batLogKey {
// An amount: the damage of a strike, a heal, a lifesteal or a reflected blow.
inline constexpr const char* hurt = "hurt";
// A strike's target unit and its outcome (batStatusTypes).
inline constexpr const char* id = "id";
inline constexpr const char* status = "status";
// On a heal: 1 when it was critical.
inline constexpr const char* healCrit = "status";
// Words after a heal's amount.
inline constexpr const char* str = "str";
// A skill or buff id, and an attribute buff's value.
inline constexpr const char* skill = "skill";
inline constexpr const char* value = "value";
// The skill a strike released.
inline constexpr const char* buf = "buf";
// The health a revival gives.
inline constexpr const char* reviveHp = "xixue";
}  // namespace batLogKey
