#pragma once

#include "models/BaseModel.h"

namespace qwd {

// A job of the cards (collection "jobs"): its display name and the factors
// from which an owned card's attack power and defence are computed.
class Job : public BaseModel<Job> {
 public:
  static constexpr const char* collectionName = "jobs";
  static const Schema<Job>& schema();

  Text staticID;
  Text name;
  Text baseParamName;
  double effOfPower = kNaN;
  double effOfDefence = kNaN;

  // The six job identifiers, each under its own name.
  struct Options {
    static constexpr const char* fighter = "fighter";
    static constexpr const char* knight = "knight";
    static constexpr const char* priest = "priest";
    static constexpr const char* wizard = "wizard";
    static constexpr const char* thief = "thief";
    static constexpr const char* hunter = "hunter";
  };
  static constexpr Options options{};

  using BaseModel::filter;
  using BaseModel::findOneBySID;
  using BaseModel::getIndexBySID;
};

}  // namespace qwd
