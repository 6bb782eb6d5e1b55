/* The layout of a UEFI image. Each loaded segment becomes a section of the PE file at the same
   address; the first page is left to that file's headers. */

PHDRS {
  text PT_LOAD FLAGS(5);
  rodata PT_LOAD FLAGS(4);
  data PT_LOAD FLAGS(6);
  relocations PT_LOAD FLAGS(0);
}

SECTIONS {
  . = 0x1000;
  .text : { *(.text .text.*) } :text

  . = ALIGN(0x1000);
  .rodata : { *(.rodata .rodata.*) } :rodata

  . = ALIGN(0x1000);
  .data : {
    orvo_constructors_begin = .;
    KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*) .init_array))
    orvo_constructors_end = .;
    *(.data .data.*)
  } :data
  .got : { *(.got .got.plt) } :data
  .bss : { *(.bss .bss.* COMMON) } :data

  /* The converter turns these into base relocations, which the firmware's loader applies. */
  . = ALIGN(0x1000);
  .rela.dyn : { *(.rela.dyn) } :relocations

  /DISCARD/ : { *(.dynamic .dynsym .dynstr .hash .gnu.hash .eh_frame .eh_frame_hdr .note.* .comment) }
}
