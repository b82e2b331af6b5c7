/*
 * Defines small model classes and a raw row to drive the model layer in tests. Each class names
 * its collection and describes its columns and derived fields in a Schema, and `build` turns raw
 * columns into derived values or writes into other rows. Sample refers to Target by static ID and
 * TargetRel writes into Target, so the Target rows have to be in place before either of them is
 * built.
 */
#pragma once

#include <string>

#include "models/BaseModel.h"
#include "models/ModelClass.h"

// Small model classes that exercise every kind of field and convention.
namespace testmodels {

using qwd::DateField;
using qwd::Fields;
using qwd::kNaN;
using qwd::Ref;
using qwd::RefList;
using qwd::Schema;
using qwd::Text;

class Target : public qwd::BaseModel<Target> {
 public:
  static constexpr const char* collectionName = "t_targets";
  static const Schema<Target>& schema() {
    using F = Fields<Target>;
    // `boost` is listed as derived because it comes from another collection and not from a column
    // of this one. The schema is made on the first call and shared by later ones.
    static const Schema<Target> s(collectionName, {F::col("staticID", &Target::staticID), F::col("label", &Target::label),
                                                   F::derived("boost", &Target::boost)});
    return s;
  }
  Text staticID;
  Text label;
  double boost = kNaN;  // written by TargetRel

  using BaseModel::findOneBySID;
};

class Sample : public qwd::BaseModel<Sample> {
 public:
  static constexpr const char* collectionName = "t_samples";
  static const Schema<Sample>& schema() {
    using F = Fields<Sample>;
    using qwd::Convention;
    // Most derived fields have a raw column behind them: targetSID gives target, targetSIDsStr
    // gives targets, pointsStr gives points, startStr gives start and activeBool gives active.
    // Only tags has none.
    static const Schema<Sample> s(collectionName,
                                  {
                                      F::col("staticID", &Sample::staticID),
                                      F::col("count", &Sample::count),
                                      F::col("activeBool", &Sample::activeBool, Convention::Flag),
                                      F::col("position", &Sample::position, Convention::Index1),
                                      F::col("isOpen", &Sample::isOpen),
                                      F::col("startStr", &Sample::startStr, Convention::DateTime),
                                      F::col("targetSID", &Sample::targetSID, Convention::Reference),
                                      F::col("targetSIDsStr", &Sample::targetSIDsStr, Convention::ReferenceList),
                                      F::col("pointsStr", &Sample::pointsStr, Convention::NumberList),
                                      F::derived("target", &Sample::target),
                                      F::derived("targets", &Sample::targets),
                                      F::derived("points", &Sample::points),
                                      F::derived("start", &Sample::start),
                                      F::derived("tags", &Sample::tags),
                                      F::derived("active", &Sample::active),
                                  });
    return s;
  }
  Text staticID;
  // NaN stands for a number that was not given, so 0 stays a real value.
  double count = kNaN;
  double activeBool = kNaN;
  double position = kNaN;
  bool isOpen = false;
  Text startStr;
  Text targetSID;
  Text targetSIDsStr;
  Text pointsStr;
  Ref<Target> target;
  RefList<Target> targets;
  platform::Value points;
  qwd::PackedDate start;
  qwd::TextList tags;
  bool active = false;

  // Needs the columns filled first, since all but tags is worked out from them.
  void build() {
    // The lookup goes by static ID, so it can only give rows that are loaded by now.
    target = ref<Target>(targetSID);
    targets = refList<Target>(targetSIDsStr);
    points = qwd::model_support::parseNumberList(pointsStr);
    start = qwd::model_support::parseDateTime(startStr);
    tags = {"a", "b"};
    // NaN is unequal to 0, so without the first test a missing flag would count as active. 1 gives
    // true; 0 and NaN give false.
    active = !std::isnan(activeBool) && activeBool != 0;
  }
  // Sample is the one class here with a sort key, hence the single sorting step the pipeline tests
  // expect.
  static double sortKey(const Sample& s) { return s.count; }

  using BaseModel::_findOneBySID;
  using BaseModel::filter;
  using BaseModel::find;
  using BaseModel::findOneBySID;
  using BaseModel::findWhere;
  using BaseModel::getIndexBySID;
  using BaseModel::sort;
};

// A relation: its rows write `boost` into rows of Target when built.
class TargetRel : public qwd::BaseModel<TargetRel> {
 public:
  using Target = testmodels::Target;
  static constexpr const char* collectionName = "t_targetrels";
  static const Schema<TargetRel>& schema() {
    using F = Fields<TargetRel>;
    static const Schema<TargetRel> s(
        collectionName,
        {F::col("targetSID", &TargetRel::targetSID), F::col("boost", &TargetRel::boost), F::derived("staticID", &TargetRel::staticID)},
        true);
    return s;
  }
  Text staticID = std::string();
  Text targetSID;
  double boost = kNaN;

  // The rows have no staticID column, so the ID is set to an empty text, not null, after the
  // columns are read.
  void afterColumns() { staticID = std::string(); }
  void build() {
    // A null targetSID looks up the empty ID, and a row whose target is not found writes nothing.
    // When two rows name one target, the row built last wins.
    if (auto t = Target::fromDic(targetSID.value_or(""))) t->boost = boost;
  }
};

// A raw Sample row with every column: the cells given replace the defaults,
// an absent cell leaves its column out.
inline platform::Record sampleRow(std::initializer_list<platform::Record::Entry> cells) {
  platform::Record r{{"staticID", "s1"}, {"count", "1"},     {"activeBool", "1"},    {"position", "1"},   {"isOpen", "true"},
                     {"startStr", ""},   {"targetSID", ""}, {"targetSIDsStr", ""}, {"pointsStr", ""}};
  for (const auto& [k, v] : cells) {
    // Absent is a request to drop the column and not a cell value: an absent count leaves eight of
    // the nine default columns.
    if (v.isAbsent()) r.erase(k);
    else r.set(k, v);
  }
  return r;
}

}  // namespace testmodels
