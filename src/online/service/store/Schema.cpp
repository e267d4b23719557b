#include "online/service/store/Schema.h"

#include <array>

namespace tolvane::online::schema {
namespace {

void CreateFirstTables(Sql& sql) {
    sql.Define(R"(CREATE TABLE accounts (
        id {serial} PRIMARY KEY, login TEXT NOT NULL UNIQUE,
        password_hash TEXT NOT NULL, device_hash TEXT NOT NULL,
        rating BIGINT NOT NULL, shuffle BIGINT NOT NULL,
        custom_data TEXT NOT NULL, app_data TEXT NOT NULL))");
    sql.Define("CREATE INDEX accounts_by_rating ON accounts (rating, shuffle)");

    sql.Define(R"(CREATE TABLE sessions (
        token_hash TEXT PRIMARY KEY, account_id BIGINT NOT NULL, expires BIGINT NOT NULL) {clustered})");
    sql.Define("CREATE INDEX sessions_by_expiry ON sessions (expires)");

    sql.Define(R"(CREATE TABLE scores (
        board TEXT NOT NULL, account_id BIGINT NOT NULL, score BIGINT NOT NULL,
        PRIMARY KEY (board, account_id)) {clustered})");
    sql.Define("CREATE INDEX scores_by_rank ON scores (board, score DESC, account_id)");
    sql.Define(R"(CREATE TABLE score_counts (
        board TEXT NOT NULL, score BIGINT NOT NULL, players BIGINT NOT NULL,
        PRIMARY KEY (board, score)) {clustered})");
}

/// The matches the service has made, so that any server can take the result of one that another made.
void AddMatches(Sql& sql) {
    sql.Define(R"(CREATE TABLE matches (
        writer BIGINT NOT NULL, opponent BIGINT NOT NULL,
        open BIGINT NOT NULL, answer BIGINT NOT NULL, made BIGINT NOT NULL, expires BIGINT NOT NULL,
        PRIMARY KEY (writer, opponent)) {clustered})");
    sql.Define("CREATE INDEX matches_by_expiry ON matches (expires)");
}

/// Step N takes the schema from version N to N + 1. Add to the end; never change a step that has shipped.
constexpr std::array kMigrations{CreateFirstTables, AddMatches};

}  // namespace

void Migrate(Sql& sql) {
    if (sql.GetDialect() == Dialect::Postgres) {
        // Servers that start together take turns; the number is ours by convention only.
        sql.Execute("SET LOCAL statement_timeout = 0");
        sql.Execute("SELECT pg_advisory_xact_lock(7015)");
    }
    sql.Define("CREATE TABLE IF NOT EXISTS facts (name TEXT PRIMARY KEY, value TEXT NOT NULL)");
    SetOnce(sql, "version", "0");

    const std::size_t found = std::stoul(Get(sql, "version"));
    if (found > kMigrations.size()) {
        throw std::runtime_error("the database was made by a newer version of Tolvane");
    }
    for (std::size_t version = found; version < kMigrations.size(); ++version) {
        kMigrations[version](sql);
        sql.Execute("UPDATE facts SET value = :value WHERE name = 'version'", std::to_string(version + 1));
    }
}

bool SetOnce(Sql& sql, const std::string& name, const std::string& value) {
    constexpr SqlText kInsert =
        "INSERT INTO facts VALUES (:name, :value) ON CONFLICT DO NOTHING RETURNING name";
    return sql.Scalar<std::string>(kInsert, name, value).has_value();
}

std::string Get(Sql& sql, const std::string& name) {
    return sql.Scalar<std::string>("SELECT value FROM facts WHERE name = :name", name).value_or("");
}

}  // namespace tolvane::online::schema
