"""Drives the firmware in a virtual machine as a person would. Start at machine.Machine."""
