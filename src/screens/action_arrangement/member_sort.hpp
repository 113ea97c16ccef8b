#pragma once
// Which of the member picker's candidates show, and in which order: living members only (and
// only followed ones on the 关注 tab), sorted by one stat of their yearly growth or of their
// current stats, high to low or low to high. There is no second key: equal values keep the
// order of the given list.
#include <array>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace kh::action_arrangement {

using Json = nlohmann::json;

inline constexpr std::array<std::string_view, 2> SORT_MODES = {"天赋成长", "当前"};
inline constexpr std::array<std::string_view, 2> ORDER_MODES = {"高→低", "低→高"};
inline constexpr int TAB_ALL = 0;
inline constexpr int TAB_FOLLOWED = 1;

struct MemberSort {
  int sort_mode = 0;  // SORT_MODES
  int sort_stat = 1;  // 力 技 体 心: 技 by default
  int sort_order = 0; // ORDER_MODES
  bool operator==(const MemberSort&) const = default;
};

// The value a member is sorted by: the chosen stat of its effective growth or of its stats.
double _sort_value(const Json& member, const MemberSort& sort);
std::vector<Json*> _filtered_sorted(const std::vector<Json*>& candidates, int filter_tab,
                                    const MemberSort& sort);

// The tab counts: every entry of the list, and the object entries that are followed.
int count_all(const std::vector<Json*>& candidates);
int count_followed(const std::vector<Json*>& candidates);

}  // namespace kh::action_arrangement
