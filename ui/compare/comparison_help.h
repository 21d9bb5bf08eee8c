#pragma once
// The comparison window's help tab: what each column says and how it is
// computed, then one paragraph per method of the table, from its entry.
#include <QString>

QString comparisonHelpText();
