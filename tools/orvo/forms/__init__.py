"""The form compiler. docs/forms-language.md describes its language."""
