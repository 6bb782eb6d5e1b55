"""Compiles the statements of a source into one formset."""

from copy import copy
from dataclasses import dataclass, field
from pathlib import Path
from uuid import UUID

from orvo.forms import ifr, questions, storage
from orvo.forms.expressions import with_expression
from orvo.forms.ifr import Code, Op
from orvo.forms.symbols import Symbols
from orvo.forms.syntax import Cursor, Reader, Statement, Token
from orvo.hii import packages
from orvo.hii.source import CompileError
from orvo.hii.string_table import StringTable

# The engine reads class and subclass from any GUID opcode by its first data byte.
_CLASS_EXTENSION = UUID("6D0C3E5A-71B4-4F89-A2D6-19E85C7B40F3")
_CLASS, _SUBCLASS = 3, 4
_CLASS_GUIDS = {
    "platform_setup": ifr.PLATFORM_SETUP_CLASS,
    "driver_health": ifr.DRIVER_HEALTH_CLASS,
}
_MAX_CLASS_GUIDS = 3
_TAKE_A_BLOCK = {
    *("struct", "form", "protect", "for", "subtitle"),
    *storage.KINDS,
    *questions.CONDITIONS,
    *questions.KEYWORDS,
}
_SEPARATOR_HELP = ":--:"
_TEMPLATE_CONSTANT = "0xFFFF"

_SPECIAL_FLAGS = {"kind": 0x1, "boot_file": 0x2, "boot_paths": 0x4, "notify": 0x8}
_MAX_SPECIAL_PATHS_LENGTH = 39


@dataclass
class SpecialControl:
    """Says that the questions which test a variable of this GUID act instead of storing."""

    guid: UUID
    flags: int = 0
    kind: int = 0
    paths: str = ""


@dataclass
class Formset:
    """A compiled source."""

    symbols: Symbols
    guid: UUID = UUID(int=0)
    formset_class: int = 0
    subclass: int = 0
    root: Op = field(default_factory=lambda: Op(Code.FORM_SET))
    specials: list[SpecialControl] = field(default_factory=list)
    form_package: bytes = b""
    files: list[Path] = field(default_factory=list)

    def package_list(self) -> bytes:
        """Returns the forms and their strings as the HII database takes them."""
        strings = self.symbols.strings.packages()
        return packages.package_list(self.guid, [self.form_package, *strings])


class _Compiler:
    def __init__(self) -> None:
        self.symbols = Symbols()
        self.formset = Formset(self.symbols)
        self.first_form: Op | None = None
        self.sub_forms: list[Op] = []
        self.guards: list[Cursor] = []

    def compile(self, statements: list[Statement], path: Path) -> Formset:
        for statement in statements:
            cursor = Cursor(statement)
            if self.formset.root.scope is not None:
                cursor.fail("a source holds one formset, and nothing after it")
            elif statement.keyword == "strings":
                self._load_strings(cursor)
            elif statement.keyword == "formset":
                self._formset(cursor)
            elif not self._definition(cursor):
                cursor.fail(f"{statement.keyword} cannot stand outside the formset")
        if self.formset.root.scope is None:
            raise CompileError(path, "there is no formset")

        for work in self.symbols.pending:
            work()
        if self.symbols.hidden_questions:
            hidden = [Op(Code.TRUE), *self.symbols.hidden_questions]
            self.first_form.scope.append(Op(Code.SUPPRESS_IF, scope=hidden))
        opcodes = ifr.encode(self.formset.root, packages.PACKAGE_HEADER_SIZE)
        self.formset.form_package = packages.package(packages.PACKAGE_FORMS, opcodes)
        return self.formset

    def _load_strings(self, cursor: Cursor) -> None:
        if self.symbols.strings.ids:
            cursor.fail("strings comes once, before every label")
        folder = cursor.statement.place.path.parent / cursor.quoted()
        cursor.finish()
        self.symbols.strings = StringTable.load(folder)

    def _definition(self, cursor: Cursor) -> bool:
        """Handles the statements that make no opcode."""
        symbols, keyword = self.symbols, cursor.statement.keyword
        if keyword == "label":
            name = cursor.word()
            cursor.expect("=")
            string_id = symbols.strings.add_literal(cursor.quoted(), shared=False)
            symbols.define(cursor, symbols.strings.ids, name, string_id)
        elif keyword == "struct":
            name = cursor.word()
            size = cursor.number(2) if cursor.accept("size") else None
            layout = storage.read_layout(cursor, size, symbols.structs)
            symbols.define(cursor, symbols.structs, name, layout)
        elif keyword == "special":
            self._special(cursor)
        else:
            return False
        cursor.finish()
        return True

    def _special(self, cursor: Cursor) -> None:
        special = SpecialControl(self.symbols.look_up(cursor, self.symbols.stores, "varstore").guid)
        if any(other.guid == special.guid for other in self.formset.specials):
            cursor.fail("another special control has this varstore's GUID")
        while not cursor.at("end"):
            word = cursor.expect(*_SPECIAL_FLAGS)
            special.flags |= _SPECIAL_FLAGS[word]
            if word == "kind":
                special.kind = cursor.number(2)
            elif word == "boot_paths":
                special.paths = cursor.quoted()
        if len(special.paths) > _MAX_SPECIAL_PATHS_LENGTH:
            cursor.fail(f"the paths have at most {_MAX_SPECIAL_PATHS_LENGTH} characters")
        self.formset.specials.append(special)

    def _formset(self, cursor: Cursor) -> None:
        formset, symbols = self.formset, self.symbols
        formset.guid = cursor.guid()
        title, help_id = symbols.prompt_and_help(cursor)
        class_guids, scope = [], []
        while not cursor.at("end"):
            word = cursor.expect("help", "class_guid", "class", "subclass")
            if word == "help":
                help_id = symbols.text(cursor)
            elif word == "class_guid":
                named = cursor.accept(*_CLASS_GUIDS)
                class_guids.append(_CLASS_GUIDS[named] if named else cursor.guid())
            elif word == "class":
                formset.formset_class = cursor.number(2)
                scope.insert(0, self._class_op(_CLASS, formset.formset_class))
            else:
                formset.subclass = cursor.number(2)
                scope.append(self._class_op(_SUBCLASS, formset.subclass))
        class_guids = class_guids or [ifr.PLATFORM_SETUP_CLASS]
        if len(class_guids) > _MAX_CLASS_GUIDS:
            cursor.fail(f"a formset has at most {_MAX_CLASS_GUIDS} class GUIDs")

        empty = symbols.strings.add_literal("")
        scope.append(Op(Code.DEFAULTSTORE, ifr.words(empty, ifr.STANDARD_STORE)))
        formset.root.payload = formset.guid.bytes_le + ifr.words(title, help_id)
        formset.root.payload += bytes([len(class_guids)])
        formset.root.payload += b"".join(guid.bytes_le for guid in class_guids)
        formset.root.scope = scope + self._block(cursor, form=None)
        if self.first_form is None and symbols.pending:
            cursor.fail("a formset with conditions needs a form")

    @staticmethod
    def _class_op(extension: int, value: int) -> Op:
        return Op(Code.GUID, _CLASS_EXTENSION.bytes_le + bytes([extension]) + ifr.words(value))

    def _block(self, cursor: Cursor, form: str | None) -> list[Op]:
        """Compiles the statements between braces; `form` names the form that they are in."""
        body = cursor.statement.body or []
        return [op for statement in body for op in self._statement(Cursor(statement), form)]

    def _statement(self, cursor: Cursor, form: str | None) -> list[Op]:
        keyword = cursor.statement.keyword
        if cursor.statement.body is not None and keyword not in _TAKE_A_BLOCK:
            cursor.fail(f"{keyword} takes no block")
        if self._definition(cursor):
            return []
        if keyword in storage.KINDS:
            return self._varstore(cursor)
        if keyword == "form":
            return self._top_form(cursor) if form is None else [self._sub_form(cursor)]
        if keyword in questions.CONDITIONS:
            cursor.expect("if")
            op = Op(questions.CONDITIONS[keyword], scope=self._block(cursor, form))
            return [with_expression(op, cursor, self.symbols)]
        if keyword == "protect":
            cursor.expect("if")
            self.guards.append(cursor)
            ops = self._block(cursor, form)
            self.guards.pop()
            return ops
        if keyword == "defaultstore":
            store_id = cursor.number(2)
            op = Op(Code.DEFAULTSTORE, ifr.words(self.symbols.text(cursor), store_id))
            cursor.finish()
            return [op]
        if op := questions.extension_op(cursor):
            return [op]
        if form is None:
            cursor.fail(f"{keyword} cannot stand outside a form")
        return [self._form_statement(cursor, form)]

    def _varstore(self, cursor: Cursor) -> list[Op]:
        stores = self.symbols.stores
        store = storage.read_store(cursor, len(stores), self.symbols.structs)
        if any(other.id == store.id for other in stores.values()):
            cursor.fail(f"the varstore id {store.id:#x} is taken")
        self.symbols.define(cursor, stores, store.symbol, store)
        # Without a size, the variable is only an entry of the setup data's list.
        return [store.op()] if store.layout.size else []

    def _top_form(self, cursor: Cursor) -> list[Op]:
        self.sub_forms = []
        self._form(cursor)
        cursor.finish()
        return self.sub_forms

    def _sub_form(self, cursor: Cursor) -> Op:
        """Compiles a form within a form, and returns the link to it."""
        name, title = self._form(cursor)
        goto = Token("word", "goto", cursor.statement.place)
        link = Statement([goto, name, title, *cursor.statement.tokens[cursor.position :]])
        return questions.Question(link, self.symbols).compile()

    def _form(self, cursor: Cursor) -> tuple[Token, Token]:
        symbols, name = self.symbols, cursor.peek()
        cursor.word("the form's name")
        form_id = max(symbols.forms.values(), default=0) + 1
        if cursor.accept("@"):
            form_id = cursor.number(2)
        if form_id in symbols.forms.values():
            cursor.fail(f"the form id {form_id} is taken")
        symbols.define(cursor, symbols.forms, name.text, form_id)

        title = cursor.peek()
        op = Op(Code.FORM, ifr.words(form_id, symbols.text(cursor)), place=cursor.statement.place)
        while cursor.accept("method"):
            if op.code == Code.FORM_MAP:
                op.payload += ifr.words(symbols.text(cursor))
            op.code = Code.FORM_MAP
            method = ifr.STANDARD_FORM_METHOD if cursor.accept("standard") else cursor.guid()
            op.payload += method.bytes_le
        self.first_form = self.first_form or op
        self.sub_forms.append(op)
        op.scope = self._block(cursor, name.text)
        return name, title

    def _form_statement(self, cursor: Cursor, form: str) -> Op:
        keyword, symbols = cursor.statement.keyword, self.symbols
        if keyword in questions.KEYWORDS:
            return self._question(cursor.statement, form)
        if keyword == "for":
            return self._template(cursor, form)
        if keyword == "rule":
            name, rule_id = cursor.word(), len(symbols.rules) + 1
            symbols.define(cursor, symbols.rules, name, rule_id)
            cursor.expect("=")
            return with_expression(Op(Code.RULE, bytes([rule_id])), cursor, symbols)
        if op := questions.check_op(cursor, symbols):
            return op

        if keyword == "modal":
            op = Op(Code.MODAL_TAG)
        elif keyword == "separator":
            empty, mark = map(symbols.strings.add_literal, ("", _SEPARATOR_HELP))
            op = Op(Code.TEXT, ifr.words(empty, mark, empty))
        elif keyword in ("subtitle", "text", "resetbutton"):
            op = self._plain_statement(cursor, form)
        else:
            cursor.fail(f"there is no statement {keyword}")
        cursor.finish()
        return op

    def _question(self, statement: Statement, form: str) -> Op:
        if statement.keyword == "goto" and Cursor(statement).accept("self"):
            goto, _, *rest = statement.tokens
            statement = Statement([goto, Token("word", form, goto.place), *rest], statement.body)
        op = questions.Question(statement, self.symbols).compile()
        if op.code != Code.REF or statement.keyword == "goto" and statement.tokens[1].text == form:
            for guard in reversed(self.guards):
                op = with_expression(Op(Code.GRAY_OUT_IF, scope=[op]), copy(guard), self.symbols)
        return op

    def _template(self, cursor: Cursor, form: str) -> Op:
        """The engine repeats a question whose condition compares a count with 0xFFFF."""
        cursor.expect("each")
        count, place = cursor.peek(), cursor.statement.place
        store = self.symbols.binding(cursor).store
        cursor.finish()
        if all(special.guid != store.guid for special in self.formset.specials):
            cursor.fail(f"for each needs a special control for {store.symbol}")
        test = [count, Token("sign", "==", place), Token("number", _TEMPLATE_CONSTANT, place)]
        op = Op(Code.SUPPRESS_IF, scope=self._block(cursor, form))
        test_line = Statement([cursor.statement.tokens[0], *test])
        return with_expression(op, Cursor(test_line), self.symbols)

    def _plain_statement(self, cursor: Cursor, form: str) -> Op:
        keyword, symbols = cursor.statement.keyword, self.symbols
        code = {"subtitle": Code.SUBTITLE, "text": Code.TEXT, "resetbutton": Code.RESET_BUTTON}
        op = Op(code[keyword])
        prompt, help_id = symbols.prompt_and_help(cursor)
        last = symbols.strings.add_literal("") if keyword == "text" else ifr.STANDARD_STORE
        while not cursor.at("end"):
            if cursor.accept("help"):
                help_id = symbols.text(cursor)
            elif keyword == "text" and cursor.accept("value"):
                last = symbols.text(cursor)
            elif keyword == "resetbutton" and cursor.accept("store"):
                last = cursor.number(2)
            elif not questions.read_record_attribute(cursor, op):
                cursor.finish()
        tail = bytes(1) if keyword == "subtitle" else ifr.words(last)
        op.payload = ifr.words(prompt, help_id) + tail
        if cursor.statement.body is not None:
            op.scope = self._block(cursor, form)
        return op


def compile_source(path: Path) -> Formset:
    """Compiles a .forms file."""
    reader = Reader()
    formset = _Compiler().compile(reader.read(path), path)
    formset.files = reader.files + formset.symbols.strings.files
    return formset
