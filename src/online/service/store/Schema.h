#pragma once

#include <string>

#include "online/service/sql/Sql.h"

/// The tables themselves, and what the database says about itself. Call these within a write.
namespace tolvane::online::schema {

/// Brings an empty or older database up to date; throws for one made by a newer version.
void Migrate(Sql& sql);

/// Gives `name` this value unless it has one. True for the one caller, ever, whose value was taken.
bool SetOnce(Sql& sql, const std::string& name, const std::string& value);
std::string Get(Sql& sql, const std::string& name);

}  // namespace tolvane::online::schema
