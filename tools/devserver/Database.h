#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace devserver {

// One SQLite database file, opened for the life of the object. Every failure
// throws std::runtime_error with SQLite's message.
class Database {
 public:
  explicit Database(const std::filesystem::path& file);

  // Runs statements that take no parameters and give no rows.
  void exec(const char* sql);

  // A prepared statement, stepped row by row; parameters are numbered from 1.
  class Statement {
   public:
    Statement(Database& db, const char* sql);
    Statement& bind(int index, std::string_view text);
    Statement& bind(int index, long long number);
    // True while a row is available.
    bool step();
    std::string text(int column) const;
    long long number(int column) const;
    bool isNull(int column) const;

   private:
    struct Finalize {
      void operator()(sqlite3_stmt* s) const;
    };
    sqlite3* db_;
    std::unique_ptr<sqlite3_stmt, Finalize> stmt_;
  };

  // BEGIN IMMEDIATE on construction; rolls back on destruction unless
  // `commit` ran.
  class Transaction {
   public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

   private:
    Database& db_;
    bool done_ = false;
  };

 private:
  struct Close {
    void operator()(sqlite3* db) const;
  };
  std::unique_ptr<sqlite3, Close> db_;
};

}  // namespace devserver
