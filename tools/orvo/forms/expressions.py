"""Compiles infix expressions into IFR's postfix opcodes."""

from copy import copy

from orvo.forms import ifr
from orvo.forms.ifr import Code, Op
from orvo.forms.storage import NUMBER_SIZES
from orvo.forms.symbols import Symbols
from orvo.forms.syntax import Cursor

_COMPARISONS = {
    "==": Code.EQUAL,
    "!=": Code.NOT_EQUAL,
    ">": Code.GREATER_THAN,
    ">=": Code.GREATER_EQUAL,
    "<": Code.LESS_THAN,
    "<=": Code.LESS_EQUAL,
}
# From the loosest binding to the tightest.
_ARITHMETIC = (
    {"|": Code.BITWISE_OR},
    {"&": Code.BITWISE_AND},
    {"<<": Code.SHIFT_LEFT, ">>": Code.SHIFT_RIGHT},
    {"+": Code.ADD, "-": Code.SUBTRACT},
    {"*": Code.MULTIPLY, "/": Code.DIVIDE, "%": Code.MODULO},
)
_CONSTANTS = ("true", "false", "zero", "one", "ones", "undefined", "version", "this")
_NUMBERS = {1: Code.UINT8, 2: Code.UINT16, 4: Code.UINT32, 8: Code.UINT64}
# The opcode and its operands, which are pushed from left to right.
_FUNCTIONS = {
    "to_lower": (Code.TO_LOWER, 1),
    "to_upper": (Code.TO_UPPER, 1),
    "to_uint": (Code.TO_UINT, 1),
    "to_boolean": (Code.TO_BOOLEAN, 1),
    "to_string": (Code.TO_STRING, 1),
    "length": (Code.LENGTH, 1),
    "dup": (Code.DUP, 1),
    "string_ref": (Code.STRING_REF2, 1),
    "question_ref": (Code.QUESTION_REF2, 1),
    "match": (Code.MATCH, 2),
    "catenate": (Code.CATENATE, 2),
    "mid": (Code.MID, 3),
    "token": (Code.TOKEN, 3),
    "find": (Code.FIND, 3),
    "span": (Code.SPAN, 3),
}
_WITH_FORMAT_BYTE = (Code.TO_STRING, Code.FIND, Code.SPAN)


def _number(value: int, size: int | None = None) -> Op:
    if size is None:
        size = next((size for size in _NUMBERS if 0 <= value < 1 << (8 * size)), 8)
    return Op(_NUMBERS[size], ifr.number_bytes(value, size))


def _is_one(ops: list[Op], *codes: Code) -> bool:
    return len(ops) == 1 and ops[0].code in codes


class _Parser:
    def __init__(self, cursor: Cursor, symbols: Symbols):
        self.cursor = cursor
        self.symbols = symbols

    def expression(self) -> list[Op]:
        ops = self._disjunction()
        if self.cursor.accept("?"):
            ops += self.expression()
            self.cursor.expect(":")
            ops += self.expression() + [Op(Code.CONDITIONAL)]
        return ops

    def _disjunction(self) -> list[Op]:
        ops = self._conjunction()
        while self.cursor.accept("or"):
            ops += self._conjunction() + [Op(Code.OR)]
        return ops

    def _conjunction(self) -> list[Op]:
        ops = self._negation()
        while self.cursor.accept("and"):
            ops += self._negation() + [Op(Code.AND)]
        return ops

    def _negation(self) -> list[Op]:
        if self.cursor.accept("not"):
            return self._negation() + [Op(Code.NOT)]
        return self._comparison()

    def _comparison(self) -> list[Op]:
        left = self._arithmetic()
        if self.cursor.accept("in"):
            return [self._value_list(left)]
        sign = self.cursor.accept(*_COMPARISONS)
        if sign is None:
            return left
        right = self._arithmetic()
        # The engine recognises templates and special controls by the short forms.
        if sign in ("==", "!=") and _is_one(left, Code.QUESTION_REF1):
            negation = [Op(Code.NOT)] if sign == "!=" else []
            if _is_one(right, Code.UINT8, Code.UINT16):
                value = right[0].payload.ljust(2, b"\0")
                return [Op(Code.EQ_ID_VAL, left[0].payload + value)] + negation
            if _is_one(right, Code.QUESTION_REF1):
                return [Op(Code.EQ_ID_ID, left[0].payload + right[0].payload)] + negation
        return left + right + [Op(_COMPARISONS[sign])]

    def _value_list(self, left: list[Op]) -> Op:
        if not _is_one(left, Code.QUESTION_REF1):
            self.cursor.fail("only a question can stand before `in`")
        self.cursor.expect("(")
        values = [self.cursor.number(2)]
        while self.cursor.expect(",", ")") == ",":
            values.append(self.cursor.number(2))
        payload = left[0].payload + ifr.words(len(values), *values)
        return Op(Code.EQ_ID_VAL_LIST, payload, place=self.cursor.statement.place)

    def _arithmetic(self, level: int = 0) -> list[Op]:
        if level == len(_ARITHMETIC):
            return self._operand()
        ops = self._arithmetic(level + 1)
        while sign := self.cursor.accept(*_ARITHMETIC[level]):
            ops += self._arithmetic(level + 1) + [Op(_ARITHMETIC[level][sign])]
        return ops

    def _operand(self) -> list[Op]:
        cursor = self.cursor
        if cursor.accept("~"):
            return self._operand() + [Op(Code.BITWISE_NOT)]
        if cursor.accept("("):
            ops = self.expression()
            cursor.expect(")")
            return ops
        if cursor.at("quoted"):
            return [Op(Code.STRING_REF1, ifr.words(self.symbols.text(cursor)))]
        if cursor.at("number") or cursor.peek().text == "-":
            return [_number(cursor.number())]
        if constant := cursor.accept(*_CONSTANTS):
            return [Op(Code[constant.upper()])]

        name = cursor.word("a value")
        if not cursor.accept("("):
            cursor.position -= 1
            return [Op(Code.QUESTION_REF1, ifr.words(self.symbols.question(cursor)))]
        ops = self._call(name)
        cursor.expect(")")
        return ops

    def _call(self, name: str) -> list[Op]:
        cursor, symbols = self.cursor, self.symbols
        if name in _FUNCTIONS:
            return self._function(*_FUNCTIONS[name])
        if name in NUMBER_SIZES:
            return [_number(cursor.number(NUMBER_SIZES[name]), NUMBER_SIZES[name])]
        if name in ("get", "set"):
            return self._access(Code[name.upper()])
        if name == "map":
            return self._map()
        if name == "question_in":
            return self._foreign_question()
        if name == "text":
            return [Op(Code.STRING_REF1, ifr.words(symbols.text(cursor)))]
        if name == "id":
            return [_number(symbols.question(cursor), 2)]
        if name == "question":
            return [Op(Code.QUESTION_REF1, ifr.words(cursor.number(2)))]
        if name == "rule":
            return [Op(Code.RULE_REF, bytes([symbols.look_up(cursor, symbols.rules, "rule")]))]
        if name == "security":
            return [Op(Code.SECURITY, cursor.guid().bytes_le)]
        if name == "match2":
            ops = self.expression()
            cursor.expect(",")
            ops += self.expression()
            cursor.expect(",")
            return ops + [Op(Code.MATCH2, cursor.guid().bytes_le)]
        if name == "raw":
            return [Op(None, cursor.hex_bytes())]
        cursor.fail(f"there is no function {name}")

    def _function(self, code: Code, operand_count: int) -> list[Op]:
        ops = self.expression()
        for _ in range(operand_count - 1):
            self.cursor.expect(",")
            ops += self.expression()
        if code not in _WITH_FORMAT_BYTE:
            return ops + [Op(code)]
        format_byte = self.cursor.number(1) if self.cursor.accept(",") else 0
        return ops + [Op(code, ifr.number_bytes(format_byte, 1))]

    def _access(self, code: Code) -> list[Op]:
        binding = self.symbols.binding(self.cursor)
        if binding.field.type not in NUMBER_SIZES or binding.field.count:
            self.cursor.fail("get and set need a number field")
        value_type = bytes([ifr.number_type(binding.field.size)])
        op = Op(code, ifr.words(*self.symbols.location(binding)) + value_type)
        if code == Code.GET:
            return [op]
        self.cursor.expect(",")
        return self.expression() + [op]

    def _map(self) -> list[Op]:
        ops, pairs = self.expression(), []
        while self.cursor.accept(","):
            pairs += _wrapped(self._disjunction())
            self.cursor.expect(":")
            pairs += _wrapped(self._disjunction())
        return ops + [Op(Code.MAP, scope=pairs)]

    def _foreign_question(self) -> list[Op]:
        ops, device, guid = self.expression(), b"", b""
        while self.cursor.accept(","):
            if self.cursor.at("guid"):
                guid = self.cursor.guid().bytes_le
            else:
                device = ifr.words(self.symbols.text(self.cursor))
        return ops + [Op(Code.QUESTION_REF3, device.ljust(2, b"\0") + guid if guid else device)]


def _wrapped(ops: list[Op]) -> list[Op]:
    """Lets the first opcode open a scope around the others, which marks where they end."""
    if len(ops) == 1 or ops[0].code is None:
        return ops
    ops[0].scope = ops[1:]
    return ops[:1]


def with_expression(op: Op, cursor: Cursor, symbols: Symbols) -> Op:
    """Puts the rest of the line, an expression, first in `op`'s scope once all names are known."""
    start = copy(cursor)
    op.scope = op.scope or []

    def compile_expression() -> None:
        op.scope[0:0] = _wrapped(_Parser(start, symbols).expression())
        start.finish()

    symbols.pending.append(compile_expression)
    return op
