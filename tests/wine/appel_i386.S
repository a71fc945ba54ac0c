# appeler_brut(appel_brut*): one call made as a 32-bit host makes it.
# Offsets follow struct appel_brut in appel.h.
        .text
        .globl  _appeler_brut
_appeler_brut:
        pushl   %ebp
        pushl   %ebx
        pushl   %esi
        pushl   %edi
        movl    20(%esp), %eax
        movl    %eax, appel_courant
        movl    %esp, pile_sauvee
        fnstcw  cw_test
        stmxcsr mxcsr_test
        fnclex
        fldcw   52(%eax)
        fnstcw  54(%eax)
        ldmxcsr 56(%eax)
        movl    (%eax), %ecx
        movl    %ecx, fonction
        movl    16(%eax), %ecx
1:      testl   %ecx, %ecx
        jz      2f
        pushl   16(%eax,%ecx,4)
        decl    %ecx
        jmp     1b
2:      movl    %esp, pile_avant
        movl    12(%eax), %ecx
        movl    8(%eax), %edx
        movl    4(%eax), %eax
        movl    $0x11111111, %ebx
        movl    $0x22222222, %esi
        movl    $0x33333333, %edi
        movl    $0x44444444, %ebp
        call    *fonction
        movl    %esp, pile_apres
        movl    $1, preserves
        cmpl    $0x11111111, %ebx
        jne     3f
        cmpl    $0x22222222, %esi
        jne     3f
        cmpl    $0x33333333, %edi
        jne     3f
        cmpl    $0x44444444, %ebp
        je      4f
3:      movl    $0, preserves
4:      movl    pile_sauvee, %esp
        movl    appel_courant, %ebx
        movl    %eax, 60(%ebx)
        movl    %edx, 64(%ebx)
        movl    pile_apres, %eax
        subl    pile_avant, %eax
        movl    %eax, 68(%ebx)
        movl    preserves, %eax
        movl    %eax, 72(%ebx)
        fnstcw  76(%ebx)
        fnstsw  78(%ebx)
        stmxcsr 80(%ebx)
        # Depth of the x87 stack from the tag word, then pop everything, the
        # top kept as 80 bits; fnstenv has masked every exception, so a
        # pending one is seen in the status word and not raised here.
        fnstenv env
        movzwl  env+8, %eax
        xorl    %ecx, %ecx
        movl    $8, %edx
5:      movl    %eax, %esi
        andl    $3, %esi
        cmpl    $3, %esi
        je      6f
        incl    %ecx
6:      shrl    $2, %eax
        decl    %edx
        jnz     5b
        movl    %ecx, 84(%ebx)
        testl   %ecx, %ecx
        jz      8f
        fstpt   88(%ebx)
        decl    %ecx
7:      testl   %ecx, %ecx
        jz      8f
        fstp    %st(0)
        decl    %ecx
        jmp     7b
8:      fnclex
        fldcw   cw_test
        ldmxcsr mxcsr_test
        popl    %edi
        popl    %esi
        popl    %ebx
        popl    %ebp
        ret

        .data
        .balign 4
appel_courant:  .long 0
pile_sauvee:    .long 0
pile_avant:     .long 0
pile_apres:     .long 0
fonction:       .long 0
preserves:      .long 0
mxcsr_test:     .long 0
env:            .space 28
cw_test:        .word 0
