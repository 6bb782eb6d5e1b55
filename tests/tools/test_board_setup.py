"""The reference board's forms hold what the graphical setup looks for in them."""

import pytest

from orvo.forms import ifr
from orvo.forms.formset import compile_source
from orvo.forms.ifr import Code
from orvo.forms.questions import KEYWORDS
from orvo.paths import ROOT

# Prompt ids by form id.
DEFAULT_FAVORITES = {
    10009: {1950, 1995, 1814, 1818, 1817, 1821, 1824, 1913},
    10010: {502, 2875},
    10015: {39, 2290, 1193},
    10038: {195},
    10082: {37, 1748},
}
READOUTS = {10009: {1814, 1840, 1913, 1916, 1919, 1922, 1926}, 10396: {1981, 1993, 2027, 2033}}


@pytest.fixture(scope="module")
def board():
    return compile_source(ROOT / "refboard" / "forms" / "board.forms")


def questions(op):
    return [inner for inner in op.walk() if inner.code in KEYWORDS.values()]


def test_favorites_and_readouts_find_their_prompts(board):
    forms = {op.word(0): questions(op) for op in board.root.scope if op.code in ifr.FORMS}
    for form, prompts in DEFAULT_FAVORITES.items():
        assert prompts <= {op.word(0) for op in forms[form]}
    for form, prompts in READOUTS.items():
        assert prompts <= {op.word(0) for op in forms[form] if op.code == Code.ONE_OF}


def test_every_visible_question_has_a_help_line(board):
    texts = board.symbols.strings.texts["en-US"]
    shown = [op for op in questions(board.root) if texts[op.word(0)]]
    assert [texts[op.word(0)] for op in shown if not texts[op.word(1)]] == []


def test_a_user_can_change_nothing_that_decides_how_the_machine_runs(board):
    stores = {store.id: store for store in board.symbols.stores.values()}
    access_store = board.symbols.stores["system_access"].id
    access = next(op.word(2) for op in questions(board.root) if op.word(3) == access_store)
    guarded = {
        question
        for op in board.root.walk()
        if op.code == Code.GRAY_OUT_IF and op.scope[0].payload == ifr.words(access, 1)
        for question in questions(op)
    }
    texts = board.symbols.strings.texts["en-US"]
    open_to_users = {
        stores[op.word(3)].symbol if op.code != Code.PASSWORD else texts[op.word(0)]
        for op in questions(board.root)
        if op not in guarded and op.word(3) and texts[op.word(0)]
    }
    assert open_to_users == {"language", "monitor", "User Password"}
