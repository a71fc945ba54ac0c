# appeler_brut(appel_brut*): one call made as a 64-bit Windows host makes it.
# Offsets follow struct appel_brut in appel.h. A floating-point exception
# delivered in the callee resumes at appel_reprise (see hote.cpp) with the
# stack pointer of the call, appel_pile_avant.
        .text
        .globl  appeler_brut
        .globl  appel_reprise
        .globl  appel_pile_avant
appeler_brut:
        pushq   %rbp
        pushq   %rbx
        pushq   %rsi
        pushq   %rdi
        pushq   %r12
        pushq   %r13
        pushq   %r14
        pushq   %r15
        subq    $168, %rsp
        .irp    n,6,7,8,9,10,11,12,13,14,15
        movdqu  %xmm\n, (\n-6)*16(%rsp)
        .endr
        movq    %rcx, appel_courant(%rip)
        movq    %rsp, pile_sauvee(%rip)
        fnstcw  cw_test(%rip)
        stmxcsr mxcsr_test(%rip)
        fnclex
        fldcw   104(%rcx)
        fnstcw  106(%rcx)
        movq    (%rcx), %rax
        movq    %rax, fonction(%rip)
        # What the callee must give back as it found it.
        .irp    n,6,7,8,9,10,11,12,13,14,15
        movdqa  marques_xmm+(\n-6)*16(%rip), %xmm\n
        .endr
        movabsq $0x1111111111111111, %rbx
        movabsq $0x2222222222222222, %rsi
        movabsq $0x3333333333333333, %rdi
        movabsq $0x4444444444444444, %rbp
        movabsq $0x5555555555555555, %r12
        movabsq $0x6666666666666666, %r13
        movabsq $0x7777777777777777, %r14
        movabsq $0x8888888888888888, %r15
        # The callee's home area for its four register arguments.
        subq    $32, %rsp
        movq    %rsp, appel_pile_avant(%rip)
        movdqu  40(%rcx), %xmm0
        movdqu  56(%rcx), %xmm1
        movdqu  72(%rcx), %xmm2
        movdqu  88(%rcx), %xmm3
        movq    16(%rcx), %rdx
        movq    24(%rcx), %r8
        movq    32(%rcx), %r9
        ldmxcsr 108(%rcx)
        movq    8(%rcx), %rcx
        call    *fonction(%rip)
appel_reprise:
        movq    %rsp, pile_apres(%rip)
        movq    appel_courant(%rip), %r11
        stmxcsr 144(%r11)
        fnstcw  140(%r11)
        fnstsw  142(%r11)
        movq    %rax, 112(%r11)
        movq    %xmm0, 120(%r11)
        movl    $0, 136(%r11)
        movabsq $0x1111111111111111, %rax
        cmpq    %rax, %rbx
        jne     3f
        movabsq $0x2222222222222222, %rax
        cmpq    %rax, %rsi
        jne     3f
        movabsq $0x3333333333333333, %rax
        cmpq    %rax, %rdi
        jne     3f
        movabsq $0x4444444444444444, %rax
        cmpq    %rax, %rbp
        jne     3f
        movabsq $0x5555555555555555, %rax
        cmpq    %rax, %r12
        jne     3f
        movabsq $0x6666666666666666, %rax
        cmpq    %rax, %r13
        jne     3f
        movabsq $0x7777777777777777, %rax
        cmpq    %rax, %r14
        jne     3f
        movabsq $0x8888888888888888, %rax
        cmpq    %rax, %r15
        jne     3f
        .irp    n,6,7,8,9,10,11,12,13,14,15
        pcmpeqb marques_xmm+(\n-6)*16(%rip), %xmm\n
        pmovmskb %xmm\n, %eax
        cmpl    $0xFFFF, %eax
        jne     3f
        .endr
        movl    $1, 136(%r11)
3:      movq    pile_sauvee(%rip), %rsp
        movq    pile_apres(%rip), %rax
        subq    appel_pile_avant(%rip), %rax
        movq    %rax, 128(%r11)
        # The x87 tag word (fnstenv masks every exception, so nothing
        # pending is raised here), then the x87 stack emptied.
        fnstenv env(%rip)
        movzwl  env+8(%rip), %eax
        movl    %eax, 148(%r11)
        fninit
        fldcw   cw_test(%rip)
        ldmxcsr mxcsr_test(%rip)
        .irp    n,6,7,8,9,10,11,12,13,14,15
        movdqu  (\n-6)*16(%rsp), %xmm\n
        .endr
        addq    $168, %rsp
        popq    %r15
        popq    %r14
        popq    %r13
        popq    %r12
        popq    %rdi
        popq    %rsi
        popq    %rbx
        popq    %rbp
        ret

        .data
        .balign 16
marques_xmm:
        .irp    n,6,7,8,9,10,11,12,13,14,15
        .quad   0x0123456789ABCD00 + \n, 0xFEDCBA9876543200 + \n
        .endr
appel_courant:    .quad 0
pile_sauvee:      .quad 0
appel_pile_avant: .quad 0
pile_apres:       .quad 0
fonction:         .quad 0
mxcsr_test:       .long 0
env:              .space 28
cw_test:          .word 0
