"""A small Internet for the virtual machine, in a network namespace from which no packet leaves."""
