#pragma once
// The listener the table's operations report to (SetTableListener), shared
// by the files of the table; null when nobody listens.

#include "table/hash_table.h"

extern TableListener* table_listener;
