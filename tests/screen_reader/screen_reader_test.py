#!/usr/bin/python3
"""The program as a screen reader meets it: through AT-SPI, with keys pressed
as a user presses them.

screen_reader_test.py ROWNANIA [--tree]

Starts ROWNANIA on the display and accessibility bus it finds in its
environment (screen_reader_test.sh makes both), then checks that every
focusable control of the main window, of "Przebieg iteracji" and of
"Porównanie metod" has a name, that Tab and Shift+Tab walk the main window's
17 stops round and round, that a command's outcome is announced, that the
iteration window does not trap the focus, changes pages with Ctrl+Tab and
Ctrl+PageDown and closes on Escape, and that the comparison window opens on
Ctrl+M, lets Tab and Shift+Tab round it, shows the chosen method's steps by
keyboard and closes on Escape. With --tree it prints each window's tree of roles and names.
"""
import subprocess
import sys
import time

import pyatspi

# Keycodes of the X server's default keymap (Xvfb's).
TAB, SHIFT, CONTROL, SPACE, ESCAPE, KEY_I, KEY_M, PAGE_DOWN, RIGHT, F10 = 23, 50, 37, 65, 9, 31, 58, 117, 114, 76

# The main window's tab order, by the names a screen reader speaks.
MAIN_STOPS = [
    "Podaj wynik i przerysuj wykres",
    "Bisekcja: miejsce zerowe",
    "Wykres badanej funkcji f(x)",
    "Zapisz wykres",
    "Bisekcja: liczba iteracji",
    "f(x, p) = cos(p·x) + exp(−x)",
    "Początek przedziału a",
    "Koniec przedziału b",
    "Bisekcja: residuum",
    "Parametr p",
    "Newton: miejsce zerowe",
    "Newton: liczba iteracji",
    "Newton: residuum",
    "Dokładność eps",
    "Regula falsi: miejsce zerowe",
    "Regula falsi: liczba iteracji",
    "Regula falsi: residuum",
]

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message, flush=True)


class Events:
    """What the program tells the bus: focus moves and objects shown."""

    def __init__(self):
        self.focused = []
        self.shown = []
        pyatspi.Registry.registerEventListener(self.on_focus, "object:state-changed:focused")
        pyatspi.Registry.registerEventListener(self.on_showing, "object:state-changed:showing")

    def on_focus(self, event):
        if event.detail1 == 1:
            self.focused.append(event.source)

    def on_showing(self, event):
        if event.detail1 == 1:
            try:
                self.shown.append((event.source.getRole(), event.source.name))
            except Exception:
                pass


def pump(seconds):
    """Lets the bus deliver events for a while."""
    end = time.time() + seconds
    while time.time() < end:
        from gi.repository import GLib
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)
        time.sleep(0.01)


def wait_for(predicate, seconds=10):
    end = time.time() + seconds
    while time.time() < end:
        pump(0.05)
        if predicate():
            return True
    return False


def press(*keycodes):
    """Presses the keys in order and releases them in reverse, as fingers do."""
    for code in keycodes:
        pyatspi.Registry.generateKeyboardEvent(code, None, pyatspi.KEY_PRESS)
    for code in reversed(keycodes):
        pyatspi.Registry.generateKeyboardEvent(code, None, pyatspi.KEY_RELEASE)


def name_of(accessible):
    try:
        return accessible.name
    except Exception:
        return "<gone>"


def walk(accessible):
    yield accessible
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def print_tree(accessible, depth=0):
    state = accessible.getState()
    marks = []
    if state.contains(pyatspi.STATE_FOCUSABLE):
        marks.append("focusable")
    if not state.contains(pyatspi.STATE_SHOWING):
        marks.append("hidden")
    print("  " * depth + "[%s] %r%s" % (accessible.getRoleName(), accessible.name,
                                         " (" + ", ".join(marks) + ")" if marks else ""))
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            print_tree(child, depth + 1)


def find_application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "rownania":
            return app
    return None


def window_named(app, prefix):
    for i in range(app.childCount):
        window = app.getChildAtIndex(i)
        if window is not None and window.name.startswith(prefix) and showing(window):
            return window
    return None


def unnamed_controls(window):
    """Objects a user can reach or work, shown, without a name."""
    controls = {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TEXT, pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_SLIDER,
                pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_CHART, pyatspi.ROLE_TABLE, pyatspi.ROLE_PAGE_TAB,
                pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_PAGE_TAB_LIST}
    found = []
    for accessible in walk(window):
        if accessible.getRole() == pyatspi.ROLE_TABLE_CELL or not showing(accessible):
            continue
        focusable = accessible.getState().contains(pyatspi.STATE_FOCUSABLE)
        if (focusable or accessible.getRole() in controls) and not accessible.name.strip():
            found.append(accessible.getRoleName())
    return found


def focus_in(accessible, name):
    """The focused object is the control of that name, or a cell of that table
    (a table's current cell takes the focus event once its rows are there)."""
    if name_of(accessible) == name:
        return True
    try:
        return accessible.getRole() == pyatspi.ROLE_TABLE_CELL and name_of(accessible.parent) == name
    except Exception:
        return False


def open_window(app, events, keys, title, focused, print_trees):
    """Presses the keys; the window titled so must appear with the focus on the
    control named `focused`. Returns the window, or None."""
    press(*keys)
    check(wait_for(lambda: window_named(app, title) is not None, 10), "the keys open %s" % title)
    window = window_named(app, title)
    if window is None:
        return None
    check(wait_for(lambda: focus_in(events.focused[-1], focused), 5),
          "%s opens with the focus on %s (the last focus events: %s)" %
          (title, focused, [name_of(a) for a in events.focused[-4:]]))
    if print_trees:
        print("--- %s" % title)
        print_tree(window)
    return window


def tab_walk(events, count, back):
    names = []
    for _ in range(count):
        before = len(events.focused)
        if back:
            press(SHIFT, TAB)
        else:
            press(TAB)
        if not wait_for(lambda: len(events.focused) > before, 5):
            names.append("<no focus event>")
            continue
        pump(0.05)
        names.append(name_of(events.focused[-1]))
    return names


def main():
    program = sys.argv[1]
    print_trees = "--tree" in sys.argv[2:]
    events = Events()
    child = subprocess.Popen([program])
    try:
        app = None
        check(wait_for(lambda: find_application() is not None and
                       window_named(find_application(), "Rozwiązanie") is not None, 20),
              "the main window appears on the accessibility bus")
        app = find_application()
        main_window = window_named(app, "Rozwiązanie")
        if main_window is None:
            return
        check(wait_for(lambda: events.focused and name_of(events.focused[-1]) == MAIN_STOPS[0], 10),
              "the focus starts on the button")
        if print_trees:
            print("--- the main window")
            print_tree(main_window)

        unnamed = unnamed_controls(main_window)
        check(not unnamed, "unnamed controls in the main window: %s" % unnamed)

        # Tab: round twice; Shift+Tab: round once, the other way.
        forward = tab_walk(events, 2 * len(MAIN_STOPS), back=False)
        expected = [MAIN_STOPS[(i + 1) % len(MAIN_STOPS)] for i in range(2 * len(MAIN_STOPS))]
        check(forward == expected, "Tab walks the 17 stops round and round:\n  %s" % forward)
        backward = tab_walk(events, len(MAIN_STOPS), back=True)
        expected = [MAIN_STOPS[-(i + 1) % len(MAIN_STOPS)] for i in range(len(MAIN_STOPS))]
        check(backward == expected, "Shift+Tab walks the 17 stops the other way:\n  %s" % backward)

        # The button has the focus again: Space runs the command, and the
        # outcome is announced once.
        check(name_of(events.focused[-1]) == MAIN_STOPS[0], "after the walks the focus is on the button")
        events.shown.clear()
        press(SPACE)
        announced = lambda: [name for role, name in events.shown if role == pyatspi.ROLE_NOTIFICATION]
        check(wait_for(lambda: announced(), 10), "the command's outcome is announced")
        pump(0.5)
        spoken = announced()
        print("announced: %s" % spoken)
        check(len(spoken) == 1 and spoken[0].startswith("Bisekcja: miejsce zerowe ") and
              "Newton: miejsce zerowe " in spoken[0] and "Regula falsi: miejsce zerowe " in spoken[0],
              "one announcement naming each method's root: %s" % spoken)
        chart = next(a for a in walk(main_window) if a.getRole() == pyatspi.ROLE_CHART)
        print("chart description: %s" % chart.description)
        check("Miejsca zerowe: Bisekcja " in chart.description, "the chart's description names the roots")

        # Ctrl+I opens "Przebieg iteracji" with the focus in the bisection table.
        iterations = open_window(app, events, (CONTROL, KEY_I), "Przebieg iteracji", "Bisekcja: tabela iteracji",
                                 print_trees)
        if iterations is None:
            return
        unnamed = unnamed_controls(iterations)
        check(not unnamed, "unnamed controls in the iteration window: %s" % unnamed)
        charts = [a for a in walk(iterations) if a.getRole() == pyatspi.ROLE_CHART]
        check(len(charts) == 2 and all("iteracj" in chart.description for chart in charts),
              "both plots are charts that describe the iterations: %s" % [c.description for c in charts])

        # Tab leaves the table and comes round to it through every control.
        stops = tab_walk(events, 14, back=False)
        print("Tab in Przebieg iteracji: %s" % stops)
        check(stops[0] != "Bisekcja: tabela iteracji", "Tab leaves the table")
        for control in ["Zapisz CSV...", "Zamknij", "Iteracja k", "Iteracja k, suwak"]:
            check(control in stops, "Tab reaches %s" % control)
        check("Bisekcja: tabela iteracji" in stops, "Tab comes round to the table")
        back_stops = tab_walk(events, 14, back=True)
        check("Zamknij" in back_stops and "Bisekcja: tabela iteracji" in back_stops,
              "Shift+Tab walks the window too: %s" % back_stops)

        # Ctrl+Tab and Ctrl+PageDown turn the pages, from the table and from a button.
        def current_page():
            for accessible in walk(iterations):
                if accessible.name.startswith("Strona: ") and showing(accessible):
                    return accessible.name[len("Strona: "):]
            return None
        check(current_page() == "Bisekcja", "the first page is bisection")
        press(CONTROL, TAB)
        check(wait_for(lambda: current_page() == "Newton", 5), "Ctrl+Tab turns to Newton")
        press(CONTROL, PAGE_DOWN)
        check(wait_for(lambda: current_page() == "Regula falsi", 5), "Ctrl+PageDown turns to regula falsi")
        press(CONTROL, SHIFT, TAB)
        check(wait_for(lambda: current_page() == "Newton", 5), "Ctrl+Shift+Tab turns back")

        # Escape closes it, and the focus is back in the main window.
        press(ESCAPE)
        check(wait_for(lambda: window_named(app, "Przebieg iteracji") is None, 5), "Escape closes the window")

        # Ctrl+M opens "Porównanie metod", which runs at once, with the focus in its table.
        table = "Tabela porównania metod"
        comparison = open_window(app, events, (CONTROL, KEY_M), "Porównanie metod", table, print_trees)
        if comparison is None:
            return
        pump(1)
        unnamed = unnamed_controls(comparison)
        check(not unnamed, "unnamed controls in the comparison window: %s" % unnamed)
        charts = [a for a in walk(comparison) if a.getRole() == pyatspi.ROLE_CHART and showing(a)]
        check(len(charts) == 1 and "Bisekcja 1.74615478515625" in charts[0].description,
              "the plot of f is a chart that names the roots: %s" % [c.description for c in charts])

        stops = tab_walk(events, 24, back=False)
        print("Tab in Porównanie metod: %s" % stops)
        check(stops[0] != table, "Tab leaves the table")
        # Qt names an editable list on Linux by its text; its label comes by relation, as Orca reads it.
        combo = next((a for a in walk(comparison) if a.getRole() == pyatspi.ROLE_COMBO_BOX), None)
        labels = [target.name for relation in (combo.getRelationSet() if combo else [])
                  if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                  for target in [relation.getTarget(i) for i in range(relation.getNTargets())]]
        check(combo is not None and combo.name == "cos(p*x)+exp(-x)" and "Funkcja f(x, p) =" in labels,
              "the function's field holds the main window's function and is labelled: %s" % labels)
        for control in ["cos(p*x)+exp(-x)", "Parametr p", "Maksymalna liczba iteracji", "Oblicz",
                        "|f(x_n)| ≤ eps",  # the rule's list, read by its chosen rule
                        "Punkt startowy x0", "Drugi punkt startowy x1 metody siecznych",
                        "Krok względny h ilorazu różnicowego Newtona", "Krok bezwzględny h przy x = 0",
                        "Porównaj kryteria", "Metody do porównania", "Kopiuj tabelę", "Zapisz CSV...", "Zapisz raport PDF...",
                        "Wersja dla studenta", "Zamknij"]:
            check(control in stops, "Tab reaches %s" % control)
        check(table in stops, "Tab comes round to the table")
        back_stops = tab_walk(events, 24, back=True)
        print("Shift+Tab in Porównanie metod: %s" % back_stops)
        check("Oblicz" in back_stops and back_stops[-1] == table,
              "Shift+Tab walks the window back to the table: %s" % back_stops)

        # From the table to the pages below it; the third shows the chosen method's steps.
        press(TAB)
        pump(0.2)
        press(RIGHT)
        pump(0.2)
        press(RIGHT)
        pump(0.5)
        steps = tab_walk(events, 6, back=False)
        print("Tab on the steps page: %s" % steps)
        for control in ["Bisekcja: tabela iteracji", "Wykres kroku metody na tle f(x)", "Iteracja k",
                        "Iteracja k, suwak", "Cały przedział"]:
            check(control in steps, "Tab on the steps page reaches %s" % control)
        unnamed = unnamed_controls(comparison)
        check(not unnamed, "unnamed controls on the steps page: %s" % unnamed)
        step_charts = [a for a in walk(comparison)
                       if a.getRole() == pyatspi.ROLE_CHART and a.name.startswith("Wykres kroku") and showing(a)]
        check(len(step_charts) == 1 and "iteracja 1 z" in step_charts[0].description,
              "the step picture says which step it shows: %s" % [c.description for c in step_charts])

        press(ESCAPE)
        check(wait_for(lambda: window_named(app, "Porównanie metod") is None, 5),
              "Escape closes the comparison window")
    finally:
        child.terminate()
        try:
            child.wait(10)
        except subprocess.TimeoutExpired:
            child.kill()
    if failures:
        print("%d check(s) failed" % len(failures))
        sys.exit(1)
    print("all checks passed")


if __name__ == "__main__":
    main()
