"""The string compiler, and the HII package formats that it shares with the form compiler."""
