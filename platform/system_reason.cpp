/*
 * Turns an errno value into the program's Polish reason text by searching a fixed table of number
 * and text pairs, and gives a generic text carrying the number for any value the table lacks.
 */
#include "platform/system_reason.h"

#include <cerrno>

namespace {

// One table row: an errno value and its text, a string literal that lasts for the whole program.
struct Reason {
    int error;
    const char* text;
};

// The failures a save, a written output or a started helper program can
// meet, first of all; then the rest of what a file or process call may say.
constexpr Reason kReasons[] = {
    {ENOSPC, "brak miejsca na urządzeniu"},
    {EDQUOT, "przekroczony przydział miejsca na dysku"},
    {EFBIG, "plik za duży"},
    {EBADF, "niepoprawny deskryptor pliku"},
    {EACCES, "brak dostępu"},
    {EPERM, "operacja niedozwolona"},
    {ENOENT, "nie ma takiego pliku ani katalogu"},
    {EROFS, "system plików tylko do odczytu"},
    {EISDIR, "to jest katalog"},
    {ENOTDIR, "to nie jest katalog"},
    {ELOOP, "za dużo poziomów dowiązań symbolicznych"},
    {ENAMETOOLONG, "za długa nazwa pliku"},
    {EEXIST, "plik już istnieje"},
    {EPIPE, "odbiorca zamknął potok"},
    {EIO, "błąd wejścia/wyjścia"},
    {ENOMEM, "za mało pamięci"},
    {EMFILE, "za dużo otwartych plików"},
    {ENFILE, "za dużo otwartych plików w systemie"},
    {ETXTBSY, "plik programu jest w użyciu"},
    {EBUSY, "urządzenie lub zasób zajęte"},
    {ENXIO, "nie ma takiego urządzenia ani adresu"},
    {ENODEV, "nie ma takiego urządzenia"},
    {EAGAIN, "zasób chwilowo niedostępny"},
    {EINTR, "przerwane wywołanie systemowe"},
    {EXDEV, "przeniesienie między różnymi systemami plików"},
    {ENOTEMPTY, "katalog nie jest pusty"},
    {EMLINK, "za dużo dowiązań"},
    {ESTALE, "nieaktualny uchwyt pliku sieciowego"},
    {ETIMEDOUT, "przekroczony czas oczekiwania"},
    {EINVAL, "niepoprawny argument"},
    {EOVERFLOW, "wartość za duża dla typu danych"},
    {ENOEXEC, "niepoprawny format pliku wykonywalnego"},
    {E2BIG, "za długa lista argumentów"},
    {ECHILD, "brak procesów potomnych"},
    {ESRCH, "nie ma takiego procesu"},
    {EOPNOTSUPP, "operacja nieobsługiwana"},
    {ENOSYS, "funkcja systemu niezaimplementowana"},
    {ECONNRESET, "połączenie zerwane przez drugą stronę"},
};

}  // namespace

// The search runs linearly over the 38 rows, and the first row with an equal number gives the
// text, copied into the returned string.
std::string SystemReason(int error) {
    for (const Reason& reason : kReasons)
        if (reason.error == error) return reason.text;
    // Any number not in the table, 0 and negatives included, is written out in decimal:
    // SystemReason(0) gives "błąd systemu nr 0".
    return "błąd systemu nr " + std::to_string(error);
}
