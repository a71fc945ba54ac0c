# systemepc_copier_protege(source, destination, taille, fautive): copies
# taille bytes of this process's memory; a fault while reading stops it.
# Answers 0, or the code of the exception the read raised, its address in
# *fautive. The exception handler (plateforme.cpp) resumes execution at
# systemepc_reprise_lecture with the code in EAX and the address in EDX
# (32-bit) or R10 (64-bit).
        .text
#if defined(__i386__)
        .globl  _systemepc_copier_protege
        .globl  _systemepc_reprise_lecture
_systemepc_copier_protege:
        pushl   %ebx
        # The frame of the thread's handler chain, on the stack: next, handler.
        pushl   $_systemepc_gestionnaire_lecture
        pushl   %fs:0
        movl    %esp, %fs:0
        movl    16(%esp), %ecx          # source
        movl    20(%esp), %edx          # destination
        movl    24(%esp), %eax          # taille
1:      testl   %eax, %eax
        jz      2f
        decl    %eax
        movb    (%ecx,%eax), %bl
        movb    %bl, (%edx,%eax)
        jmp     1b
2:      xorl    %eax, %eax
        jmp     3f
        # Resumed here with ESP at the frame.
_systemepc_reprise_lecture:
        movl    28(%esp), %ecx
        movl    %edx, (%ecx)
3:      popl    %ecx
        movl    %ecx, %fs:0
        addl    $4, %esp
        popl    %ebx
        ret
#elif defined(__x86_64__)
        .globl  systemepc_copier_protege
        .globl  systemepc_reprise_lecture
        .def    systemepc_copier_protege; .scl 2; .type 32; .endef
        .seh_proc systemepc_copier_protege
systemepc_copier_protege:
        .seh_handler systemepc_gestionnaire_lecture, @except
        .seh_endprologue
        # RCX source, RDX destination, R8 taille, R9 fautive.
1:      testq   %r8, %r8
        jz      2f
        decq    %r8
        movb    (%rcx,%r8), %al
        movb    %al, (%rdx,%r8)
        jmp     1b
2:      xorl    %eax, %eax
        ret
systemepc_reprise_lecture:
        movq    %r10, (%r9)
        ret
        .seh_endproc
#endif
