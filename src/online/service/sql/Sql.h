#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <variant>
#include <vector>

namespace soci {
class session;
}

namespace tolvane::online {

enum class Dialect { Sqlite, Postgres };

/// Throws `std::invalid_argument` unless the URL is "sqlite://FILE" or "postgresql://...".
Dialect DialectOf(std::string_view url);

/// A failure of the database. Its text holds no parameter of the statement, so it is safe to log.
struct SqlError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The text of a statement. It must be known when compiling, so nothing a caller sends can become SQL.
struct SqlText {
    consteval SqlText(const char* text) : text(text) {}
    const char* text;
};

/// One connection, with its statements kept prepared. Parameters and columns are 64-bit integers or text,
/// never null; parameters are bound in the order their `:names` appear.
class Sql {
public:
    explicit Sql(const std::string& url);
    ~Sql();

    Dialect GetDialect() const { return dialect; }

    template <class... Columns>
    std::vector<std::tuple<Columns...>> Rows(SqlText statement, const auto&... parameters) {
        std::array<Cell, sizeof...(parameters)> in{Cell(parameters)...};
        const std::array<Cell, sizeof...(Columns)> types{Cell(Columns())...};
        std::vector<std::tuple<Columns...>> rows;
        Run(statement, in, types, [&rows](std::span<Cell> row) {
            [[maybe_unused]] auto cell = row.begin();
            rows.push_back(std::tuple<Columns...>{std::move(std::get<Columns>(*cell++))...});
        });
        return rows;
    }

    template <class... Columns>
    std::optional<std::tuple<Columns...>> Row(SqlText statement, const auto&... parameters) {
        auto rows = Rows<Columns...>(statement, parameters...);
        return rows.empty() ? std::nullopt : std::optional(std::move(rows.front()));
    }

    template <class Column>
    std::optional<Column> Scalar(SqlText statement, const auto&... parameters) {
        auto row = Row<Column>(statement, parameters...);
        return row ? std::optional(std::get<0>(std::move(*row))) : std::nullopt;
    }

    void Execute(SqlText statement, const auto&... parameters) { Rows<>(statement, parameters...); }

    /// Runs a definition once. In it `{serial}` is the type of a key that counts from 1, and `{clustered}`
    /// after a table asks for its rows to be kept in the order of their key.
    void Define(SqlText definition);

    /// Waits until what was written to an SQLite database's main file is on disk.
    void SyncSqliteFile();

private:
    using Cell = std::variant<std::int64_t, std::string>;
    struct Prepared;

    void OpenSqlite(const std::string& file);
    void OpenPostgres(const std::string& url);
    void Run(SqlText statement, std::span<Cell> parameters, std::span<const Cell> columnTypes,
             const std::function<void(std::span<Cell>)>& onRow);

    Dialect dialect;
    std::unique_ptr<soci::session> session;
    std::unordered_map<std::string_view, std::unique_ptr<Prepared>> prepared;
};

}  // namespace tolvane::online
