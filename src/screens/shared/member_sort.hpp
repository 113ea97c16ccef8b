#pragma once
// The member lists' filtering and sorting (the member picker of the action screen, the
// ancestral hall, the pre-battle team screen): living members only, and of them those that
// pass the selected tab (全部 all, 关注 followed, 可行动 free to act), sorted by one stat of their
// yearly growth (天赋成长) or of their current stats (当前), high to low or low to high. There is
// no second key: equal values keep the order of the given list.
//
//   MemberSort sort;                      // 天赋成长, 技, 高→低
//   std::vector<Json*> rows = _filtered_sorted(members, TAB_FOLLOWED, sort);
#include <array>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace kh {

using Json = nlohmann::json;

inline constexpr std::array<std::string_view, 2> SORT_MODES = {"天赋成长", "当前"};
inline constexpr std::array<std::string_view, 2> ORDER_MODES = {"高→低", "低→高"};
inline constexpr int TAB_ALL = 0;
inline constexpr int TAB_FOLLOWED = 1;
inline constexpr int TAB_FREE_TO_ACT = 2;

struct MemberSort {
  int sort_mode = 0;   // SORT_MODES
  int sort_stat = 1;   // 力 技 体 心: 技 by default
  int sort_order = 0;  // ORDER_MODES
  bool operator==(const MemberSort&) const = default;
};

// The value a member is sorted by: the chosen stat of its effective growth or of its stats.
double _sort_value(const Json& member, const MemberSort& sort);
// Whether a living member passes a tab's test.
bool passes_tab(const Json& member, int filter_tab);
// The living records among the candidates that pass the tab, sorted.
std::vector<Json*> _filtered_sorted(const std::vector<Json*>& candidates, int filter_tab, const MemberSort& sort);

// The member picker's tab counts: every entry of the list, and the object entries that are
// followed.
int count_all(const std::vector<Json*>& candidates);
int count_followed(const std::vector<Json*>& candidates);

}  // namespace kh
