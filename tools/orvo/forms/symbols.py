"""The names of one formset: its texts, varstores, forms, questions and rules."""

from dataclasses import dataclass, field
from typing import Callable

from orvo.forms import ifr
from orvo.forms.ifr import Code, Op
from orvo.forms.storage import NUMBER_SIZES, Field, Layout, Store
from orvo.forms.syntax import Cursor
from orvo.hii.string_table import StringTable

# Far above rule ids, which the engine looks up among question ids.
_FIRST_FREE_QUESTION_ID = 0x4000
_UNSIGNED_DECIMAL = 0x10


@dataclass(frozen=True)
class Binding:
    """Where a question keeps its value; `store` is None for a question without storage."""

    store: Store | None
    field: Field

    @property
    def key(self) -> tuple[Store | None, int]:
        """The same for every question on one field."""
        return self.store, self.field.offset


@dataclass
class Symbols:
    """What the statements of a formset define and look up."""

    strings: StringTable = field(default_factory=StringTable)
    structs: dict[str, Layout] = field(default_factory=dict)
    stores: dict[str, Store] = field(default_factory=dict)
    forms: dict[str, int] = field(default_factory=dict)
    questions: dict[str, int] = field(default_factory=dict)
    rules: dict[str, int] = field(default_factory=dict)
    # Questions made so that a condition can read a field that no question of the source shows.
    hidden_questions: list[Op] = field(default_factory=list)
    # Work that may name what is defined further down; it runs once the whole source is read.
    pending: list[Callable[[], None]] = field(default_factory=list)
    _question_ids: set[int] = field(default_factory=set)
    _next_question_id: int = _FIRST_FREE_QUESTION_ID
    _field_questions: dict[tuple, int] = field(default_factory=dict)

    @staticmethod
    def define(cursor: Cursor, table: dict, name: str, value) -> None:
        """Enters a name that must be new."""
        if name in table:
            cursor.fail(f"{name} is already defined")
        table[name] = value

    @staticmethod
    def look_up(cursor: Cursor, table: dict, what: str):
        """Takes a name that must be in a table."""
        name = cursor.word(f"the name of a {what}")
        if name not in table:
            cursor.fail(f"there is no {what} {name}")
        return table[name]

    def text(self, cursor: Cursor) -> int:
        """Takes a string's name, a quoted literal or a bare id, and returns the id."""
        if cursor.at("quoted"):
            return self.strings.add_literal(cursor.quoted())
        if cursor.at("number"):
            return cursor.number(2)
        return self.look_up(cursor, self.strings.ids, "string")

    def prompt_and_help(self, cursor: Cursor) -> tuple[int, int]:
        """Takes a prompt; its help is the string NAME_help, or else empty."""
        help_id = self.strings.ids.get(f"{cursor.peek().text}_help")
        return self.text(cursor), help_id or self.strings.add_literal("")

    def binding(self, cursor: Cursor) -> Binding:
        """Takes STORE.FIELD."""
        store_name, _, path = cursor.word("STORE.FIELD").partition(".")
        if store_name not in self.stores:
            cursor.fail(f"there is no varstore or question {store_name}")
        member = self.stores[store_name].find(path)
        if member is None:
            cursor.fail(f"{store_name} has no field {path}")
        return Binding(self.stores[store_name], member)

    def location(self, binding: Binding) -> tuple[int, int]:
        """Returns the varstore id and the offset or name by which opcodes reach a field."""
        if binding.store is None:
            return 0, ifr.NO_OFFSET
        if binding.store.kind == Code.VARSTORE_NAME_VALUE:
            return binding.store.id, self.strings.add_literal(binding.field.element_name)
        return binding.store.id, binding.field.offset

    def new_question(self, cursor: Cursor, binding: Binding, wanted_id: int | None) -> int:
        """Returns the id of a new question."""
        if wanted_id in self._question_ids:
            cursor.fail(f"the question id {wanted_id:#x} is taken")
        while self._next_question_id in self._question_ids:
            self._next_question_id += 1
        question_id = self._next_question_id if wanted_id is None else wanted_id
        self._question_ids.add(question_id)
        self._field_questions.setdefault(binding.key, question_id)
        return question_id

    def question(self, cursor: Cursor) -> int:
        """Takes a question's name or STORE.FIELD, and returns the id of the question."""
        if cursor.peek().text in self.questions:
            return self.questions[cursor.word()]
        binding = self.binding(cursor)
        if binding.key not in self._field_questions:
            self._add_hidden_question(cursor, binding)
        return self._field_questions[binding.key]

    def _add_hidden_question(self, cursor: Cursor, binding: Binding) -> None:
        if binding.field.type not in NUMBER_SIZES or binding.field.count:
            cursor.fail("a condition can read only a number or a field that has a question")
        size, empty = binding.field.size, self.strings.add_literal("")
        question_id = self.new_question(cursor, binding, None)
        header = ifr.QUESTION_HEADER.pack(empty, empty, question_id, *self.location(binding), 0)
        limits = bytes(size) + b"\xFF" * size + bytes(size)
        flags = bytes([ifr.number_type(size) | _UNSIGNED_DECIMAL])
        self.hidden_questions.append(Op(Code.NUMERIC, header + flags + limits))
