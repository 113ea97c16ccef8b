/*
 * Reads the skill catalogue from a JSON resource on first use and derives from its entries the
 * texts, colours and starter skills the game shows. Lookups go through `tables()`, which loads
 * once into a single static `Tables` whose maps hold indexes into one vector of entries. A
 * reference is matched by id first and then by its icon, and what goes out is a copy, so the
 * stored entries stay as loaded. The text and colour functions read the entry they are handed and
 * do not look it up, so a bare reference must go through `resolve` first.
 */
#include "rules/skill_catalog.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include <nlohmann/json.hpp>

#include "core/files.hpp"
#include "core/json_read.hpp"
#include "core/log.hpp"
#include "core/paths.hpp"
#include "core/rounding.hpp"
#include "rules/stat_four_row.hpp"

namespace kh {

namespace {

constexpr std::string_view kUnnamed = "未名招式";
constexpr std::string_view kFullStop = "。";
constexpr uint32_t kDefaultTypeColor = 0x833f22;
constexpr double kTieTolerance = 1e-6;

// The parsed catalogue, loaded on first use and kept for the run. Lookups hold indexes into
// `entries`, which never changes once loaded.
struct Tables {
  // Set even when loading fails, so a missing or damaged file is read and logged once and the
  // tables then stay empty until `unload`.
  bool attempted = false;
  std::vector<Json> entries;
  // Where an id repeats, this holds the last entry with it; the icon maps below follow the same
  // rule.
  std::map<std::string, size_t> by_id;
  std::vector<std::string> id_order;  // ids in the order they first appeared in the file
  std::map<std::string, size_t> by_icon_key;
  std::map<std::string, size_t> by_icon_file;
  Json trait_labels = Json::object();
  Json icon_registry = Json::object();
};

Tables& storage() {
  static Tables tables;
  return tables;
}

// The icon folder-and-file key: "icon_set/icon_file", else the last two pieces of the icon
// path; "" when there is none.
std::string icon_file_key(const Json& item) {
  // For example, the path "assets/ui/public/skill/a/b.png" gives "a/b.png", the same key as
  // icon_set "a" with icon_file "b.png", so either form finds the entry.
  const std::string set = read_text(item, "icon_set");
  const std::string file = read_text(item, "icon_file");
  if (!set.empty() && !file.empty()) return set + "/" + file;
  std::string path = read_text(item, "icon");
  if (path.empty()) path = read_text(item, "path");
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  const size_t last = path.rfind('/');
  if (path.empty() || last == std::string::npos) return "";
  // With the only slash at position 0, `last - 1` would wrap round to the largest index and search
  // the whole path again, hence the separate case. With no earlier slash the path is already
  // folder and file, and is returned whole.
  const size_t before = last == 0 ? std::string::npos : path.rfind('/', last - 1);
  return path.substr(before == std::string::npos ? 0 : before + 1);
}

void load(Tables& t) {
  t.attempted = true;
  const auto path = paths::resource_path(SkillCatalog::CATALOG_PATH);
  if (!path) return;
  // Without the catalogue every skill shows as unnamed: say once which file is at fault.
  const auto text = read_file(*path);
  if (!text) {
    log::error("SkillCatalog: 招式表缺失 " + *path);
    return;
  }
  const Json root = parse_json(*text);
  // Checked before anything is filled in, so a damaged file leaves every table empty rather than
  // half loaded.
  if (!root.is_object() || !value_at(root, "skills").is_array()) {
    log::error("SkillCatalog: 招式表损坏 " + *path);
    return;
  }
  t.trait_labels = read_object(root, "trait_labels");
  t.icon_registry = read_object(root, "icon_registry");
  for (const Json& entry : read_array(root, "skills")) {
    if (!entry.is_object()) continue;
    // Taken after non-objects are skipped and before the push, so it is the entry's position in
    // `entries`, not in the file's list.
    const size_t index = t.entries.size();
    t.entries.push_back(entry);
    const std::string id = read_text(entry, "id");
    if (!id.empty()) {
      // Ids a, b, a give the order a, b while `by_id` sends a to index 2: each id is listed once
      // but means its last entry.
      if (!t.by_id.contains(id)) t.id_order.push_back(id);
      t.by_id[id] = index;
    }
    const std::string icon_key = read_text(entry, "icon_key");
    if (!icon_key.empty()) t.by_icon_key[icon_key] = index;
    const std::string file_key = icon_file_key(entry);
    if (!file_key.empty()) t.by_icon_file[file_key] = index;
  }
}

const Tables& tables() {
  Tables& t = storage();
  if (!t.attempted) load(t);
  return t;
}

// The table must be one of the maps in `tables()`, since its indexes are applied to those entries.
// The pointer stays good until `unload`.
const Json* lookup(const std::map<std::string, size_t>& table, const std::string& key) {
  if (key.empty()) return nullptr;
  auto it = table.find(key);
  return it == table.end() ? nullptr : &tables().entries[it->second];
}

// Anything that is not an object is taken as an icon path, so a bare id put here is not looked up
// as an id.
Json reference_of(const Json& item) {
  if (item.is_object()) return item;
  Json ref = Json::object();
  ref["icon"] = to_text(item);
  return ref;
}

// The catalogue entry a reference names, or null.
const Json* find_entry(const Json& ref) {
  const Tables& t = tables();
  // The id is tried first. One the catalogue does not hold is no dead end: the reference can still
  // match by its icon key, then by its icon folder and file.
  if (const Json* found = lookup(t.by_id, read_text(ref, "id"))) return found;
  if (const Json* found = lookup(t.by_icon_key, read_text(ref, "icon_key"))) return found;
  return lookup(t.by_icon_file, icon_file_key(ref));
}

// A deep copy of `source` with `icon` filled: its own, else its registered or built path, else
// the reference's icon or path.
Json with_icon(const Json& source, const Json& ref) {
  Json copy = source;
  std::string icon = read_text(copy, "icon");
  if (icon.empty()) icon = SkillCatalog::icon_path(copy);
  if (icon.empty()) icon = read_text(ref, "icon");
  if (icon.empty()) icon = read_text(ref, "path");
  // Written even when every source was empty, so callers find an `icon` key in any resolved skill.
  copy["icon"] = icon;
  return copy;
}

int stat_index(const Json& entry) { return StatFourRow::named_index(read_text(entry, "stat")); }

// `display_name`, or `name` where that key is missing.
std::string raw_name(const Json& entry) {
  // The key's presence decides, not its content: an empty `display_name` is not replaced by
  // `name`, and the skill then shows as unnamed.
  return has_key(entry, "display_name") ? read_text(entry, "display_name") : read_text(entry, "name");
}

bool is_passive(const Json& entry) { return read_text(entry, "kind") == "passive"; }

double coefficient(const Json& entry) { return read_real(entry, "coefficient", 0.0); }

std::string format(const char* pattern, double v) {
  // The largest double takes 309 digits before the point, so a sign and two decimals still fit.
  char buf[400];
  std::snprintf(buf, sizeof buf, pattern, v);
  return buf;
}

// A coefficient to 0.01: whole values as `whole_pattern`, others with two decimals and one
// final 0 dropped.
std::string coef_text(double value, const char* whole_pattern) {
  const double r = round_to_step(value, 0.01);
  // A multiple of 0.01 is seldom exact in binary, so whole values are recognised within a small
  // margin. Adding 0.0 turns a negative zero into plain zero, which would otherwise print as "-0".
  if (std::fabs(r - std::round(r)) < 1e-9) return format(whole_pattern, std::round(r) + 0.0);
  std::string text = format("%.2f", r);
  // 1.50 becomes "1.5" and 1.25 stays. Two final zeros cannot occur here, as whole values have
  // already returned.
  if (text.back() == '0') text.pop_back();
  return text;
}

bool ends_with(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// A stored whole number that may also come as text ("2").
int64_t whole_of(const Json& value) {
  // Text that does not start with a number reads as 0.
  if (!value.is_string()) return to_int(value, 0);
  const std::string text = value.get<std::string>();
  return to_int(Json(std::strtod(text.c_str(), nullptr)), 0);
}

}  // namespace

Json SkillCatalog::resolve(const Json& item) {
  const Json ref = reference_of(item);
  const Json* found = find_entry(ref);
  // Once an entry is found, only the reference's icon or path can still count, and only where the
  // entry yields no icon; its other fields are not carried over.
  return with_icon(found ? *found : ref, ref);
}

std::string SkillCatalog::skill_id(const Json& item) {
  const Json ref = reference_of(item);
  const Json* found = find_entry(ref);
  // Filling in the icon never changes the id, so it is read straight from the entry without the
  // deep copy `resolve` makes.
  return read_text(found ? *found : ref, "id");
}

Json SkillCatalog::all_skills() {
  const Tables& t = tables();
  Json list = Json::array();
  for (const auto& [id, index] : t.by_id) list.push_back(with_icon(t.entries[index], t.entries[index]));
  return list;
}

std::string SkillCatalog::icon_path(const Json& entry) {
  const Json& registered = value_at(tables().icon_registry, read_text(entry, "icon_key"));
  // A registered icon settles the matter: its path is returned even when empty, and the set and
  // file are not tried.
  if (registered.is_object()) return read_text(registered, "path");
  const std::string set = read_text(entry, "icon_set");
  const std::string file = read_text(entry, "icon_file");
  if (set.empty() || file.empty()) return "";
  std::string path(ICON_ROOT);
  path.append("/").append(set).append("/").append(file);
  return path;
}

std::string SkillCatalog::display_name(const Json& entry) {
  std::string name = raw_name(entry);
  return name.empty() ? std::string(kUnnamed) : name;
}

// Any kind other than "passive", a missing one included, counts as active.
std::string SkillCatalog::kind_label(const Json& entry) { return is_passive(entry) ? "被动" : "主动"; }

std::string SkillCatalog::ap_text(const Json& entry) {
  if (is_passive(entry)) return "";
  const Json& ap = value_at(entry, "ap");
  // Only an absent or empty cost gives no text; a stored 0 still shows as "0AP".
  if (ap.is_null() || (ap.is_string() && ap.get<std::string>().empty())) return "";
  return std::to_string(whole_of(ap)) + "AP";
}

std::string SkillCatalog::kind_ap_text(const Json& entry) {
  const std::string ap = ap_text(entry);
  return ap.empty() ? kind_label(entry) : kind_label(entry) + " · " + ap;
}

std::string SkillCatalog::coef_short(const Json& entry) {
  const std::string stat = read_text(entry, "stat");
  if (coefficient(entry) <= 0.001 || stat.empty()) return "";
  return coef_plain(coefficient(entry)) + "x" + stat;
}

// Whole values carry no decimals here (2 gives "2"), while `effect_line` asks for one ("2.0").
std::string SkillCatalog::coef_plain(double value) { return coef_text(value, "%.0f"); }

std::string SkillCatalog::effect_line(const Json& entry) {
  // Authored text replaces the whole line and is returned untouched, with no full stop added.
  const std::string authored = read_text(entry, "effect_text");
  if (!authored.empty()) return authored;
  std::vector<std::string> parts;
  const std::string stat = read_text(entry, "stat");
  if (coefficient(entry) > 0.001 && !stat.empty()) {
    const std::string c = coef_text(coefficient(entry), "%.1f");
    if (stat == "力") parts.push_back("造成物理伤害（" + c + "力）");
    else if (stat == "心") parts.push_back("造成法术伤害（" + c + "心）");
    else parts.push_back("造成伤害（" + c + stat + "）");
  }
  for (const Json& trait : read_array(entry, "traits")) {
    const std::string label = read_text(tables().trait_labels, to_text(trait));
    // Traits without a label are left out, and a label already in the line is not repeated.
    if (label.empty() || std::find(parts.begin(), parts.end(), label) != parts.end()) continue;
    parts.push_back(label);
  }
  // The description is used only when neither damage nor a labelled trait gave a part, and it too
  // is returned as written.
  if (parts.empty()) {
    const std::string description = read_text(entry, "description");
    return description.empty() ? read_text(entry, "desc") : description;
  }
  std::string line;
  for (const std::string& part : parts) line += (line.empty() ? "" : "，") + part;
  // A coefficient of 1.5 on 力 with no traits gives "造成物理伤害（1.5力）。". A last label that brings its
  // own full stop does not get a second one.
  if (!ends_with(line, kFullStop)) line += kFullStop;
  return line;
}

uint32_t SkillCatalog::type_color(const Json& entry) {
  const int i = stat_index(entry);
  // The index is -1 for a missing or unknown stat and otherwise 0 to 3, which fits the
  // four-element arrays here and in `type_label`.
  return i >= 0 ? STAT_COLORS[static_cast<size_t>(i)] : kDefaultTypeColor;
}

std::string SkillCatalog::type_label(const Json& entry) {
  const int i = stat_index(entry);
  return i >= 0 ? std::string(TYPE_LABELS[static_cast<size_t>(i)]) : "";
}

std::string SkillCatalog::card_line(const Json& entry) {
  std::string line = display_name(entry) + "  |  " + kind_ap_text(entry);
  const std::string coef = coef_short(entry);
  if (!coef.empty()) line += "  |  " + coef;
  return line;
}

std::string SkillCatalog::threshold_stat(const Json& entry) { return read_text(entry, "stat"); }

// A missing threshold reads as 0, which `threshold_met` accepts for any stat value.
int64_t SkillCatalog::threshold_value(const Json& entry) { return read_int(entry, "threshold", 0); }

bool SkillCatalog::threshold_met(int64_t threshold, double stat_value) {
  return threshold <= 0 || int_part_tolerant(stat_value) >= threshold;
}

std::string SkillCatalog::apply_starter_skill(Json& person) {
  if (!person.is_object()) return "";
  const Json& skills = value_at(person, "skills");
  // Any non-empty list is kept, even if its first skill has no id and "" is returned.
  if (skills.is_array() && !skills.empty()) return skill_id(skills.front());
  const Json& growth = value_at(person, "growth");
  const Json& stats = value_at(person, "stats");
  size_t best = 0;
  double best_growth = StatFourRow::read_num(growth, 0);
  double best_value = StatFourRow::read_num(stats, 0);
  for (size_t i = 1; i < STARTER_STAT_ORDER.size(); ++i) {
    const double g = StatFourRow::read_named(growth, STARTER_STAT_ORDER[i]);
    const double v = StatFourRow::read_named(stats, STARTER_STAT_ORDER[i]);
    const bool higher = g > best_growth + kTieTolerance;
    // Equal growth is decided by the higher current stat: with growth 1.2 in both 力 and 技 and
    // stats of 8 and 10, 技 wins and gives "tech_borrow_strength". If the stats are equal too, the
    // earlier in the order stays, so a person with no figures gets the 力 skill.
    const bool tied = std::fabs(g - best_growth) <= kTieTolerance && v > best_value;
    if (higher || tied) {
      // All three change together, as the next stat must be compared with the growth and value of
      // the same winner.
      best = i;
      best_growth = g;
      best_value = v;
    }
  }
  const std::string id(STARTER_DAMAGE_BY_STAT[best]);
  Json reference = Json::object();
  reference["id"] = id;
  // Stores a bare reference holding only the id, so the skill's details still come from the
  // catalogue through `resolve`.
  person["skills"] = Json::array({reference});
  return id;
}

std::vector<std::string> SkillCatalog::validate_catalog() {
  const Tables& t = tables();
  std::vector<std::string> faults;
  // Counts distinct ids, so entries with a repeated or missing id show up only as a shortfall
  // here. After a failed load this is the one fault reported.
  if (t.by_id.size() != static_cast<size_t>(EXPECTED_SKILL_COUNT)) {
    faults.push_back("技能数量应为 " + std::to_string(EXPECTED_SKILL_COUNT) + "，实际为 " +
                     std::to_string(t.by_id.size()));
  }
  // Goes by the file's order rather than the map's sorted one, so the faults follow the file from
  // top to bottom.
  for (const std::string& id : t.id_order) {
    const Json& entry = t.entries[t.by_id.at(id)];
    if (raw_name(entry).empty()) faults.push_back("技能缺少稳定 ID 或正式名：" + id);
    const std::string icon_key = read_text(entry, "icon_key");
    if (icon_key.empty() || !has_key(t.icon_registry, icon_key))
      faults.push_back("技能缺少图标注册：" + id);
    // A missing kind is read as active, so such a skill needs an `ap` key too.
    if (read_text(entry, "kind", "active") == "active" && !has_key(entry, "ap"))
      faults.push_back("主动技能缺少 AP：" + id);
    const Json& effects = value_at(entry, "effects");
    if (!effects.is_array() || effects.empty()) faults.push_back("技能缺少效果：" + id);
  }
  return faults;
}

// Also clears `attempted`, which is what makes the next lookup load again. Pointers obtained from
// `lookup` earlier no longer hold after this.
void SkillCatalog::unload() { storage() = Tables{}; }

}  // namespace kh
