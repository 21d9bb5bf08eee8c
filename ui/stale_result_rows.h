#pragma once
// Result fields that a fault left from an earlier command keep their texts,
// but are drawn in grey, and their tooltip and accessible description begin
// with "wynik poprzedniego polecenia", so that nobody reads them as the
// answer to the command just given. Writing a field's row makes it current.
class QLineEdit;

void showResultFieldStale(QLineEdit* field, bool stale);
bool resultFieldStale(const QLineEdit* field);
